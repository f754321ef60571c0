#pragma once
// Pieces the small dialogs share. Every control is named for what it does
// ("viewCenter", "patch", "original"), so tests and style sheets find it.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;

namespace tavrel {

// A push button named `name` that does not take Enter for itself.
QPushButton* NewButton(const QString& text, const char* name);

// The framed note both RCR dialogs carry: which value the game came with
// ("3840/7680", "3200"), so a player can tell an incompatible version.
QGroupBox* RcrNoteBox(const QString& gameValue);

// "OK" ("ok", the default) accepts and "Cancel" ("cancel") rejects `dialog`.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);

}  // namespace tavrel
