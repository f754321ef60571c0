/*
 * Implements the program's message and file-dialog interfaces with Qt widgets. QtMessages maps
 * each Icon to a QMessageBox call and returns a yes/no answer or a three-way Choice. QtFileFilter
 * turns pipe-separated filter text into Qt's name-filter syntax. QtFileChooser runs one
 * QFileDialog per request and stores the last folder for each extension in Settings, so the next
 * dialog of that kind starts there.
 */
#include "app/QtDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "app/QtSettings.h"

namespace tavrel {

void QtMessages::show(const std::string& text, Icon icon) {
  const QString message = QString::fromStdString(text);
  switch (icon) {
    case Icon::Warning:
      QMessageBox::warning(m_Parent, kApplicationName, message);
      break;
    case Icon::Stop:
      QMessageBox::critical(m_Parent, kApplicationName, message);
      break;
    case Icon::Information:
      QMessageBox::information(m_Parent, kApplicationName, message);
      break;
  }
}

bool QtMessages::ask(const std::string& text, Answer byDefault) {
  // byDefault chooses the button Enter activates; any result other than Yes gives false.
  return QMessageBox::question(m_Parent, kApplicationName, QString::fromStdString(text),
                               QMessageBox::Yes | QMessageBox::No,
                               byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

Choice QtMessages::choose(const std::string& text, const ChoiceButtons& buttons) {
  QMessageBox box(QMessageBox::Question, kApplicationName, QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_Parent);
  box.setDefaultButton(QMessageBox::Yes);
  // Only the labels change; the buttons keep their standard codes, so the switch below still maps
  // them.
  box.button(QMessageBox::Yes)->setText(QString::fromStdString(buttons.yes));
  box.button(QMessageBox::No)->setText(QString::fromStdString(buttons.no));
  box.button(QMessageBox::Cancel)->setText(QString::fromStdString(buttons.cancel));
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Choice::Yes;
    case QMessageBox::No:
      return Choice::No;
    // Cancel, and any other way of closing such as Escape, gives Cancel.
    default:
      return Choice::Cancel;
  }
}

QString QtFileFilter(std::string_view filter) {
  // Empty fields are skipped, e.g. "All files (*.*)|*.*|" splits into two fields, not three.
  const QStringList fields = QString::fromUtf8(filter.data(), qsizetype(filter.size())).split('|', Qt::SkipEmptyParts);
  QStringList entries;
  // Fields are taken as name/pattern pairs; a last name left without patterns is dropped.
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const QString& name = fields[i];
    // "*.a;*.b" becomes "*.a *.b" and "*.*" becomes "*", the way Qt writes them.
    const QString patterns = QString(fields[i + 1]).replace(';', ' ').replace("*.*", "*");
    const QString shown = QString(name).replace("(*.*)", "(*)");
    // Qt reads the patterns from the parentheses, so they are added only when the name does not
    // already show them. For example, "All files (*.*)" with "*.*" becomes "All files (*)" and is
    // kept as it is.
    entries << (shown.contains('(' + patterns + ')') ? shown : shown + " (" + patterns + ')');
  }
  // Qt separates the filters with ";;".
  return entries.join(";;");
}

namespace {

// The folder last used for each kind of file, by extension.
const std::string kFolderSection = "File Folders";

// The folder asked for, else the desktop, else the home folder: a browser
// started in a missing folder does not take the folder then chosen.
QUrl StartFolder(const std::filesystem::path& wanted) {
  const QString asked = QString::fromStdString(wanted.string());
  // An empty path is skipped before QDir, which would take it as the current folder.
  if (!asked.isEmpty() && QDir(asked).exists()) return QUrl::fromLocalFile(asked);
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return QUrl::fromLocalFile(QDir(desktop).exists() ? desktop : QDir::homePath());
}

}  // namespace

std::optional<std::filesystem::path> QtFileChooser::Choose(FileAction action, const FileDialogKind& kind) {
  QFileDialog dialog(m_Parent);
  // With no title set, the dialog keeps Qt's default title.
  if (!Title().empty()) dialog.setWindowTitle(QString::fromStdString(Title()));
  const bool saving = action == FileAction::Save;
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // When opening, only names that already exist are accepted.
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setNameFilter(QtFileFilter(kind.filter));
  const std::string extension(kind.extension);
  // Only a saved name gets the extension: opening "mine" must not look for "mine.cs3".
  if (saving) dialog.setDefaultSuffix(QString::fromStdString(extension));
  // The key is the extension, so every dialog for ".cs3" shares one remembered folder.
  const std::string folder = m_Settings.ReadString(kFolderSection, extension, "");
  if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
  if (saving) dialog.selectFile(QString::fromUtf8(kind.defaultName.data(), qsizetype(kind.defaultName.size())));
  // QFileDialog asks before overwriting by default; saying so keeps it that way.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // Cancelling leaves the remembered folder as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::filesystem::path chosen(dialog.selectedFiles().front().toStdString());
  // The folder is stored only after a file has been chosen.
  m_Settings.WriteString(kFolderSection, extension, chosen.parent_path().string());
  return chosen;
}

std::optional<std::filesystem::path> QtFileChooser::ChooseFolder(const std::string& title,
                                                                 const std::filesystem::path& start) {
  const QUrl chosen = QFileDialog::getExistingDirectoryUrl(m_Parent, QString::fromStdString(title), StartFolder(start),
                                                           QFileDialog::ShowDirsOnly, {QStringLiteral("file")});
  // An empty URL means the user cancelled.
  if (chosen.isEmpty()) return std::nullopt;
  // A chosen folder that is not local gives an empty path, which callers can tell apart from a
  // cancel.
  if (!chosen.isLocalFile()) return std::filesystem::path();
  return std::filesystem::path(QDir::toNativeSeparators(chosen.toLocalFile()).toStdString());
}

}  // namespace tavrel
