#include "screens/time_field.h"

#include <string>

#include "core/number_text.h"
#include "platform/screen.h"
#include "reminders/time_of_day.h"
#include "screens/form_message.h"

namespace {

constexpr int fieldWidth = 8;
const std::string missingColonMessage = "Bad Format - Missing Colon (:) - Format = 2:00 PM or 14:00....Press Any Key";

}  // namespace

bool checkTimeField(int row, int column) {
    std::string text;
    for (int col = column; col < column + fieldWidth && col <= screenCols; ++col)
        text += static_cast<char>(screenCharAt(row, col));
    if (numberValue(text) == 0) return true;
    if (text.find(':') != std::string::npos) {
        text.erase(text.find_last_not_of(' ') + 1);
        normalizeTime(text);
        // Only the field's own cells: a stray long result must not run into the next field.
        screenWriteAt(row, column, text.substr(0, fieldWidth));
        return true;
    }
    showFieldMessage(missingColonMessage);
    return false;
}
