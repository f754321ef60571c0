/*
 * Asks, in a modal dialog, which patch level of the game's executable to read. It returns 0 for
 * the original, 1 for the patched level, or nothing on Cancel.
 */
#include "app/PatchLevelDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogParts.h"

namespace tavrel {
namespace {

// The object name lets tests and style sheets find each radio.
QRadioButton* newRadio(const QString& text, const char* name) {
  auto* radio = new QRadioButton(text);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

}  // namespace

std::optional<int> ChoosePatchLevel(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Choose Zav Patch Level"));

  auto* question = new QLabel(
      QStringLiteral("Since Zav Tavrel reads the ZAV.exe we need to know which version of Zav you are using."));
  question->setWordWrap(true);
  auto* levels = new QGroupBox(QStringLiteral("Patch Level:"));
  auto* original = newRadio(QStringLiteral("Original Zav"), "original");
  auto* patched = newRadio(QStringLiteral("Zav Patch Level 1.13"), "patched");
  auto* levelLayout = new QVBoxLayout(levels);
  levelLayout->addWidget(original);
  // Both radios share the group box as parent, so Qt makes them mutually exclusive.
  levelLayout->addWidget(patched);
  // Offered every time, whatever the current level.
  patched->setChecked(true);

  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(question);
  layout->addWidget(levels);
  layout->addWidget(OkCancelButtons(dialog));
  dialog.setMinimumWidth(340);

  // Any result other than Accepted, including closing the window, gives no level.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Exactly one radio is checked here; patched starts checked, so a dialog accepted untouched
  // gives 1.
  return original->isChecked() ? 0 : 1;
}

}  // namespace tavrel
