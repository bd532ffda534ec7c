// Parsing of the port description. The five leading fields are positional;
// the option words after them may come in any order, a later one of the same
// word replacing an earlier one.
#include "platform/port_description.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/line_speed.h"

namespace {

constexpr long largestOptionNumber = 65535;

// Carries the parse from piece to piece. The description is kept whole for the error messages; the
// flags record that a word was written, which the settings cannot show: a ctsWaitMs of 1000 may be
// the default or a bare CS.
struct Parse {
    std::string description;
    PortSettings settings;
    bool ctsGiven = false;
    bool asciiGiven = false;
    bool binaryGiven = false;
};

// Never returns, so callers go on to use a checked value, such as *speed, without a branch of
// their own.
[[noreturn]] void reject(const Parse& parse, const std::string& why) {
    throw PortFailure("bad port description \"" + parse.description + "\": " + why);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string upper(std::string_view text) {
    std::string result;
    for (char c : text) result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The pieces are views into the given text, which must outlive them. There is always at least one
// piece, even for empty text, so pieces[0] exists; a comma at the end yields a last, empty piece.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        size_t comma = text.find(',');
        pieces.push_back(trimmed(text.substr(0, comma)));
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

/// The decimal value of text made of digits only; nothing when it is not
/// one or exceeds the limit.
std::optional<long> decimal(std::string_view text, long limit) {
    if (text.empty()) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after every digit keeps the value from overflowing on long input: it is never
        // above the limit when it is multiplied by ten. With a limit of 65535, "65536" stops here
        // at its last digit.
        if (value > limit) return std::nullopt;
    }
    return value;
}

void parseDeviceAndSpeed(Parse& parse, std::string_view first) {
    size_t colon = first.find(':');
    // The colon stays part of the device word, so "COM2:1200" gives "COM2:" here and "1200" below.
    // Without a colon the whole piece is compared, matches neither name and is rejected, so colon
    // + 1 below is never reached with npos.
    std::string device = upper(trimmed(first.substr(0, colon == std::string_view::npos ? first.size() : colon + 1)));
    if (device == "COM1:")
        parse.settings.comPort = 1;
    else if (device == "COM2:")
        parse.settings.comPort = 2;
    else
        reject(parse, "it does not begin with COM1: or COM2:");

    std::string_view speedText = trimmed(first.substr(colon + 1));
    if (speedText.empty()) reject(parse, "the speed is missing");
    std::optional<long> speed = decimal(speedText, 99999999);
    if (!speed) reject(parse, "the speed " + std::string(speedText) + " is not a number");
    // Digits alone are not enough: the speed must also have a termios code, so an unsupported one
    // fails during parsing, before a device is opened.
    if (!lineSpeedCode(*speed))
        reject(parse, "the speed " + std::string(speedText) + " is not one a serial port can be set to");
    parse.settings.speed = *speed;
}

void parseCharacterFormat(Parse& parse, const std::vector<std::string_view>& pieces) {
    // The size is tested before the index, so a description that ends early and one with a blank
    // field give the same message.
    if (pieces.size() < 2 || pieces[1].empty()) reject(parse, "the parity is missing");
    std::string parity = upper(pieces[1]);
    if (parity != "N" && parity != "E" && parity != "O")
        reject(parse, "the parity " + std::string(pieces[1]) + " is not N, E or O");
    parse.settings.parity = parity[0];

    if (pieces.size() < 3 || pieces[2].empty()) reject(parse, "the data bits are missing");
    // The limit of 9 makes decimal return nothing for values such as 10, which then fail the same
    // test as 4 or 9.
    std::optional<long> data = decimal(pieces[2], 9);
    if (!data || *data < 5 || *data > 8)
        reject(parse, "the data bits " + std::string(pieces[2]) + " are not 5, 6, 7 or 8");
    parse.settings.dataBits = static_cast<int>(*data);

    if (pieces.size() < 4 || pieces[3].empty()) reject(parse, "the stop bits are missing");
    std::optional<long> stop = decimal(pieces[3], 9);
    if (!stop || (*stop != 1 && *stop != 2))
        reject(parse, "the stop bits " + std::string(pieces[3]) + " are not 1 or 2");
    parse.settings.stopBits = static_cast<int>(*stop);
}

/// The number of an option, or its default when the word stands alone.
int optionNumber(const Parse& parse, std::string_view piece, std::string_view rest, int fallback) {
    if (rest.empty()) return fallback;
    std::optional<long> value = decimal(rest, largestOptionNumber);
    if (!value) reject(parse, "the number of option " + std::string(piece) + " is not one from 0 to 65535");
    return static_cast<int>(*value);
}

// Option words that carry a number, with the value a bare word stands for.
struct NumberedOption {
    const char* word;
    // A pointer to member, so that one loop in parseOption can set whichever setting the word
    // belongs to.
    int PortSettings::*field;
    int bare;
};

constexpr NumberedOption numberedOptions[] = {
    {"CS", &PortSettings::ctsWaitMs, 1000},      {"DS", &PortSettings::dsrWaitMs, 1000},
    {"CD", &PortSettings::cdWaitMs, 0},          {"OP", &PortSettings::openWaitMs, 10000},
    {"RB", &PortSettings::receiveBufferSize, 0}, {"TB", &PortSettings::transmitBufferSize, 0},
};

void parseFlag(Parse& parse, const std::string& word, std::string_view piece) {
    PortSettings& s = parse.settings;
    if (word == "RS") {
        s.holdRtsLow = true;
    } else if (word == "LF") {
        s.lineFeedAfterReturn = true;
    } else if (word == "PE") {
        s.checkParity = true;
    } else if (word == "ASC") {
        // ASC and BIN write the same setting, so the later word would silently win; the flags let
        // parsePortDescription refuse the pair.
        s.mode = TransferMode::ascii;
        parse.asciiGiven = true;
    } else if (word == "BIN") {
        s.mode = TransferMode::binary;
        parse.binaryGiven = true;
    } else {
        reject(parse, "unknown option " + std::string(piece));
    }
}

void parseOption(Parse& parse, std::string_view piece) {
    if (piece.empty()) reject(parse, "an option is empty");
    size_t letters = 0;
    while (letters < piece.size() && std::isalpha(static_cast<unsigned char>(piece[letters]))) ++letters;
    // The word ends at the first character that is not a letter, and the trimmed rest is its
    // number: "DS0" and "ds 0" both give DS and "0". In "CS-5" the rest is "-5", which decimal
    // refuses.
    std::string word = upper(piece.substr(0, letters));
    std::string_view rest = trimmed(piece.substr(letters));
    for (const NumberedOption& option : numberedOptions) {
        if (word != option.word) continue;
        parse.settings.*option.field = optionNumber(parse, piece, rest, option.bare);
        // Remembered because RS turns the clear-to-send wait off only when no CS was written.
        if (word == "CS") parse.ctsGiven = true;
        return;
    }
    // Only known flag words are caught here; an unknown word with a number, such as XY5, goes on
    // to parseFlag and is reported as an unknown option.
    if (!rest.empty() && (word == "RS" || word == "LF" || word == "PE" || word == "ASC" || word == "BIN"))
        reject(parse, "option " + word + " takes no number (" + std::string(piece) + ")");
    parseFlag(parse, word, piece);
}

}  // namespace

// Rules that involve two options are applied after the loop, so the order of the words does not
// matter: "RS" alone ends with ctsWaitMs 0, while "RS,CS500" and "CS500,RS" both keep 500.
PortSettings parsePortDescription(std::string_view description) {
    Parse parse;
    parse.description = std::string(description);
    std::vector<std::string_view> pieces = splitAtCommas(description);
    parseDeviceAndSpeed(parse, pieces[0]);
    parseCharacterFormat(parse, pieces);
    // Options start at index 4 because piece 0 holds both the device and the speed, followed by
    // parity, data bits and stop bits.
    for (size_t i = 4; i < pieces.size(); ++i) parseOption(parse, pieces[i]);
    if (parse.asciiGiven && parse.binaryGiven) reject(parse, "ASC and BIN cannot both be given");
    // Without RS, clear-to-send is checked unless CS says otherwise; with RS only when CS asks.
    if (parse.settings.holdRtsLow && !parse.ctsGiven) parse.settings.ctsWaitMs = 0;
    return parse.settings;
}

// Clear-to-send is looked at first, so when both lines are down only that one is named.
std::string droppedModemLine(const PortSettings& settings, const ModemLines& lines) {
    if (settings.ctsWaitMs > 0 && !lines.clearToSend) return "clear-to-send";
    if (settings.dsrWaitMs > 0 && !lines.dataSetReady) return "data-set-ready";
    return {};
}
