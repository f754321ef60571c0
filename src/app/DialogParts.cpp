/*
 * Builds the small widgets the dialogs share: a named button, the framed trigger-distance note and
 * an OK/Cancel row wired to a dialog. Each widget is created without a parent and is owned by the
 * layout of whatever dialog the caller adds it to.
 */
#include "app/DialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

QPushButton* NewButton(const QString& text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  // Without auto-default, the button does not become the default when it gets focus, so Enter
  // still reaches the dialog's default button.
  button->setAutoDefault(false);
  return button;
}

QGroupBox* RcrNoteBox(const QString& gameValue) {
  auto* box = new QGroupBox(QStringLiteral("Trigger Distance"));
  // QString::arg replaces the one %1 in the text with gameValue, e.g. "3200".
  auto* text = new QLabel(QStringLiteral("Adjusting this value affects the point at which the rcr jams are used by "
                                         "zav. If the first time you use this function on your copy of zav you find "
                                         "this value is not %1 then it could be you have an incompatible version.")
                              .arg(gameValue));
  text->setWordWrap(true);
  (new QVBoxLayout(box))->addWidget(text);
  return box;
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
  // The box emits accepted for its OK role and rejected for Cancel, so the dialog's exec() returns
  // Accepted or Rejected to match.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace tavrel
