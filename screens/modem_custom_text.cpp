/*
 * Joins several settings into one text and takes them apart again, testing the special forms in
 * turn: a single character, a part before a dash, then MOD:.
 */
#include "screens/modem_custom_text.h"

#include "core/config.h"
#include "core/number_text.h"

std::string customTextShown(const std::string& modemReset, const std::string& customInit) {
    return (modemReset != "ATZ" ? modemReset + "-" : std::string()) + customInit;
}

void applyCustomText(std::string text, ConfigRecord& record) {
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.size() > 1)
        for (char& c : text)
            if (static_cast<unsigned char>(c) > 96) c = static_cast<char>(c - 32);
    if (text.size() == 1) {
        record.modemReplyWait = static_cast<int>(wholeValue(text));
        text.clear();
    }
    // The first dash divides the text: ATF-S7=60 gives the reset ATF and leaves S7=60 as commands.
    if (auto dash = text.find('-'); dash != std::string::npos) {
        record.modemReset = text.substr(0, dash);
        text.erase(0, dash + 1);
    }
    if (text.rfind("MOD:", 0) == 0) {
        record.comOptions = text.substr(4);
        text.clear();
    }
    record.customInit = text;
}
