/*
 * Lets the player change the distance stored at the trigger offset in the game executable.
 * RunTriggerDistance first checks that the executable opens for update. It then reads the current
 * value and shows it in a dialog whose preset buttons only fill the field. On OK the typed value
 * is written back. The dialog's accept takes the field first, and stays open when the field holds
 * no number.
 */
#include "app/TriggerDistanceDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

#include "app/DialogParts.h"
#include "app/IntegerField.h"
#include "document/ProgramValues.h"
#include "exe/ExeDistances.h"
#include "exe/ExeFile.h"

namespace tavrel {
namespace {

struct PresetButton {
  const char* text;
  const char* name;
  int distance;
};
// Presets only fill the field; nothing is written until OK.
constexpr PresetButton kPresets[] = {
    {"Default", "gameDefault", 3200},
    {"RCR jams only", "rcrJamsOnly", 0},
    {"Tavrel Default.", "tavrelDefault", 10000},
};

class TriggerDistanceDialog : public QDialog {
 public:
  TriggerDistanceDialog(QWidget* parent, int distance, Messages& messages) : QDialog(parent), m_Messages(messages) {
    setWindowTitle(QStringLiteral("Distance to RCR image trigger"));
    m_Field = NewIntegerEdit("distance", distance, this);
    auto* presets = new QHBoxLayout;
    for (const PresetButton& preset : kPresets) {
      auto* button = NewButton(QString::fromLatin1(preset.text), preset.name);
      connect(button, &QPushButton::clicked, this, [this, preset] { ShowInteger(*m_Field, preset.distance); });
      presets->addWidget(button);
    }
    presets->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Distance to trigger:"), m_Field);
    form->addRow(QString(), presets);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RcrNoteBox(QStringLiteral("3200")));
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(OkCancelButtons(*this));
    setMinimumWidth(420);
  }

  // The distance taken on OK.
  int Distance() const { return m_Distance; }

  // A field without a number is reported through messages and the dialog stays open; m_Distance
  // changes only when a number was taken.
  void accept() override {
    const std::optional<int> distance = TakeInteger(*m_Field, m_Messages);
    if (!distance) return;
    m_Distance = *distance;
    QDialog::accept();
  }

 private:
  Messages& m_Messages;
  QLineEdit* m_Field = nullptr;
  // Stays 0 unless OK succeeded; it is read only after exec returns Accepted.
  int m_Distance = 0;
};

}  // namespace

void RunTriggerDistance(QWidget* parent, ProgramValues& program, Messages& messages) {
  const std::filesystem::path path = program.ExecutablePath();
  // A player who cannot patch the executable is told so before typing a value.
  // The file is not held open while the dialog runs: the patch takes its own
  // lock on the executable and checks again.
  if (!ExeFile::Open(path, ExeFile::Mode::Update, messages)) return;
  // Read through the path alone, so this check and the later write each open the file themselves.
  const std::optional<ExeValue> current = ReadTriggerValue(path, kTriggerOffset, messages);
  if (!current) return;
  TriggerDistanceDialog dialog(parent, current->value, messages);
  // Cancel, or closing the dialog, writes nothing.
  if (dialog.exec() == QDialog::Accepted) WriteTriggerDistance(path, kTriggerOffset, dialog.Distance(), messages);
}

}  // namespace tavrel
