#include "screens/time_field.h"

#include <string>

#include "platform/screen.h"
#include "reminders/time_of_day.h"
#include "screens/form_message.h"

namespace {

constexpr int fieldWidth = 8;
const std::string formatMessage = "Bad Format - Missing Colon (:) - Format = 2:00 PM or 14:00....Press Any Key";

}  // namespace

Task<bool> checkTimeField(int row, int column) {
    std::string text;
    for (int col = column; col < column + fieldWidth && col <= screenCols; ++col)
        text += static_cast<char>(screenCharAt(row, col));
    // An empty field is a reminder without a time yet.
    if (text.find_first_not_of(' ') == std::string::npos) co_return true;
    // Anything else must be a time the clock can show, or it would never fire.
    if (normalizeTypedTime(text)) {
        screenWriteAt(row, column, text);
        co_return true;
    }
    co_await showFieldMessage(formatMessage);
    co_return false;
}
