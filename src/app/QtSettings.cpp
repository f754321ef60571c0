/*
 * Settings as QSettings keys "section/name", kept either in the user's native store or in a given
 * INI file. Reads give the caller's fallback when a key is missing or, for numbers, unreadable.
 * Every write is synced before it returns.
 */
#include "app/QtSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tavrel {
namespace {
QString Key(const std::string& section, const std::string& name) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(name);
}
}  // namespace

// Both formats are moved, since Qt may keep user-scope data in either; only QSettings objects made
// after this call use the new folder.
void KeepToolkitStoresBeside(const QString& iniPath) {
  const QString folder = QFileInfo(iniPath).absolutePath();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// With an empty path, the organisation and application names pick the platform's native store;
// otherwise the named file is read as INI.
QtSettings::QtSettings(const QString& iniPath)
    : m_Store(iniPath.isEmpty() ? std::make_unique<QSettings>(kOrganisation, kApplicationName)
                                : std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

int QtSettings::ReadInt(const std::string& section, const std::string& name, int fallback) {
  bool ok = false;
  const int value = m_Store->value(Key(section, name)).toInt(&ok);
  // A value that is not a number is as good as none.
  return ok ? value : fallback;
}

std::string QtSettings::ReadString(const std::string& section, const std::string& name, const std::string& fallback) {
  const QVariant value = m_Store->value(Key(section, name));
  // Any stored value, even an empty string, wins over the fallback; only a missing key returns it.
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void QtSettings::WriteInt(const std::string& section, const std::string& name, int value) {
  m_Store->setValue(Key(section, name), value);
  // Synced at once, so the value is on disk even if the run ends without the store being
  // destroyed.
  m_Store->sync();
}

void QtSettings::WriteString(const std::string& section, const std::string& name, const std::string& value) {
  m_Store->setValue(Key(section, name), QString::fromStdString(value));
  m_Store->sync();
}

}  // namespace tavrel
