#pragma once
// The codes the configuration record and the tables hold, by name. The
// settings file stores these numbers, so they never change; the fields stay
// plain ints so that a hand-edited file's odd value is kept as it is.

/// Every on/off setting and mark: 1 off, 2 on (never 0 and 1).
struct OnOff {
    enum : int { off = 1, on = 2 };
};

/// dialInRotation and dialAllSelected: 0 while fewer than two numbers are selected.
struct GroupMode {
    enum : int { unavailable = 0, off = 1, on = 2 };
};

/// How the owner's own calls to collect the messages are told apart.
struct PickUpMode {
    enum : int { dialEveryCall = 0, assumePickUps = 1, pickUpCode = 2, tollSaver = 3 };
};

/// Which log file a line goes to.
struct LogMode {
    enum : int { append = 1, daily = 2, monthly = 3 };
};

/// How the call number is sent.
struct CallNumberFormat {
    enum : int { digital = 6, tones = 7 };
};

/// How the ring count is sent.
struct RingCountFormat {
    enum : int { digital = 11, tones = 12 };
};

/// When the begin-dial delay is counted from.
struct BeginDialWhen {
    enum : int { afterEachCall = 1, afterFirstCall = 2 };
};

/// When the message codes follow the number.
struct SendCodesWhen {
    enum : int { afterSilence = 3, secondsAfterDialing = 4 };
};

/// The modem's speaker.
struct SpeakerVolume {
    enum : int { off = 5, low = 6, medium = 7, high = 8 };
};
