#pragma once
// The configuration record and the two shared tables: one instance each,
// read and written directly by every part of the program. Defaults are the
// member initialisers; the settings file overwrites them at start-up.
//
// On/off settings and choices hold the codes of core/codes.h, which are
// also what the settings file stores. Some numbers are held as text because
// they are copied into modem commands as typed.
#include <array>
#include <string>

#include "core/codes.h"

struct ConfigRecord {
    // Serial line (settings line 1).
    std::string baudRate = "1200";
    std::string parity = "N";
    std::string dataBits = "8";
    std::string stopBits = "1";
    // Dial timing (line 2).
    std::string beginDialSecs = "45";
    std::string beginDialMins = "1";
    std::string sendCodesAfterSecs = "5";
    std::string hangUpSecs = "30";
    // Message items (lines 3 and 4).
    int sendPrivateCode = OnOff::off;
    int sendCallNumber = OnOff::on;
    int sendTimeOfCall = OnOff::on;
    int sendPause = OnOff::off;
    std::string callNumberToneCode = "3";
    int pauseSecs = 3;
    std::string ringCountToneCode = "7";
    std::string privateCode = "4271953/204/618";
    // Log and reminders (line 5).
    int logEnabled = OnOff::on;
    int logReserved = 1;
    std::string logPath = "";
    int logMode = LogMode::append;
    int reminderEnabled = OnOff::on;
    // Group dialing and pick-up (line 6).
    int dialInRotation = GroupMode::unavailable;
    int dialAllSelected = GroupMode::unavailable;
    int pickUpsPerCall = 1;
    int pickUpMode = PickUpMode::pickUpCode;
    int normalExit = 0;
    // Modem (line 7).
    int comPort = 2;
    std::string comDevice = "COM2:";
    std::string callProgress = "X2";
    std::string dialSpeed = "70";
    std::string customInit = "";
    // Line 8.
    int markTimeTones = OnOff::off;
    int dialCommandLimit = 40;
    int pickUpWaitSecs = 25;
    int speakerVolume = SpeakerVolume::low;
    int starAsDash = OnOff::on;
    // Line 9.
    int giveUpRetries = 3;
    int retrySecs = 30;
    int sendRingCount = OnOff::on;
    int ringCountFormat = RingCountFormat::digital;
    // Line 10.
    int callNumberFormat = CallNumberFormat::digital;
    int terminateWithPound = OnOff::on;
    int beginDialWhen = BeginDialWhen::afterEachCall;
    int sendCodesWhen = SendCodesWhen::afterSilence;
    int modemReplyWait = 2;
    // Line 11.
    std::string modemReset = "ATZ";
    std::string comOptions = ",RS,DS0";
    // Caller ID: a line 12 of its own, stored only while one of them is on,
    // so a file without it (an older one) has both off.
    bool callerIdOn = false;        ///< the modem is asked for caller ID after each initialisation, and
                                    ///< the callers are shown, logged and passed on; off, nothing changes
    bool pageCallerDigits = false;  ///< the page carries the caller's digits
};

/// The phone-number table: entries 1 to 5; entry 6 is a spare that is never
/// selected, so a search for the next selected entry stops there.
struct PhoneTable {
    std::array<int, 7> numberSelected{0, OnOff::off, OnOff::off, OnOff::off, OnOff::off, OnOff::off, 0};
    std::array<std::string, 7> phoneNumber{};
    std::array<std::string, 7> assignedTo{};
    int selectedCount = 0;
};

/// The reminder table: entries 1 to 5 are timed reminders, entry 6 is the
/// power-failure notice (its flag is powerFailOn, its message powerFailMessage).
struct ReminderTable {
    std::array<int, 7> reminderOn{0, OnOff::off, OnOff::off, OnOff::off, OnOff::off, OnOff::off, 0};
    std::array<std::string, 7> reminderTime{};
    std::array<std::string, 7> reminderMessage{};
    int reminderPagerMode = OnOff::on;
};

extern ConfigRecord config;
extern PhoneTable phones;
extern ReminderTable reminders;

constexpr int powerFailEntry = 6;
inline int& powerFailOn() { return reminders.reminderOn[powerFailEntry]; }
inline std::string& powerFailMessage() { return reminders.reminderMessage[powerFailEntry]; }

/// Sets every field of the record and the tables to its default.
void initialiseDefaults();
/// How the port is opened: comDevice + baudRate + "," + parity + "," +
/// dataBits + "," + stopBits + comOptions.
std::string comOpenString(const ConfigRecord& settings);
/// comDevice = "COM" + the digit of comPort + ":".
void rebuildComDevice();
/// The seconds before dialling: beginDialMins x 60 + beginDialSecs, to the
/// nearest whole second.
int beginDialDelay(const ConfigRecord& settings);
/// After the phone-number table changed: with fewer than two selected
/// numbers both group modes are 0; a new group starts as rotation off, dial all on.
void normaliseGroupDialing();
