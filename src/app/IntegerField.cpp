/*
 * Creates integer line edits and reads them back. Input that does not pass becomes a message and a
 * reselected field. TakeInteger and TakeUnsigned both parse through parseWholeNumber and share
 * refuse, which shows the text and then focuses and selects the field so the user can type over
 * it.
 */
#include "app/IntegerField.h"

#include <QLineEdit>
#include <string>

#include "base/DecimalText.h"
#include "base/Messages.h"

namespace tavrel {
namespace {

void refuse(QLineEdit& field, Messages& messages, const std::string& text) {
  messages.show(text);
  field.setFocus();
  field.selectAll();
}

}  // namespace

QLineEdit* NewIntegerEdit(const char* name, int value, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  ShowInteger(*field, value);
  return field;
}

void ShowInteger(QLineEdit& field, int value) { field.setText(QString::number(value)); }

std::optional<int> TakeInteger(QLineEdit& field, Messages& messages) {
  std::int32_t value = 0;
  // Any nonzero errc gives the same message.
  if (parseWholeNumber(field.text().toStdString(), value) == std::errc()) return value;
  refuse(field, messages, "Please enter an integer.");
  return std::nullopt;
}

std::optional<unsigned> TakeUnsigned(QLineEdit& field, unsigned max, Messages& messages) {
  std::uint32_t value = 0;
  const std::errc error = parseWholeNumber(field.text().toStdString(), value);
  // A number that parses but is over max is refused as well, e.g. 300 with max 255.
  if (error == std::errc() && value <= max) return value;
  // Only invalid_argument gets the positive-integer text; any other failure gets the range text,
  // e.g. "between 0 and 255".
  refuse(field, messages,
         error == std::errc::invalid_argument ? "Please enter a positive integer."
                                              : "Please enter an integer between 0 and " + std::to_string(max) + ".");
  return std::nullopt;
}

}  // namespace tavrel
