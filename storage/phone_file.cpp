#include "storage/phone_file.h"

void savePhoneNumbers() {}
bool loadPhoneNumbers() { return false; }
