/*
 * Takes keys from the machine's keyboard queue, one at a time or all at once.
 */
#include "components/services.h"
#include "platform/machine/machine.h"

namespace components {

void KEYPOLL(std::string& key, int) {
    platform::KeyEvent k;
    if (!platform::pc().key_take(k)) {
        key.clear();
    } else if (k.ch == 0) {
        key = std::string(1, '\0') + char(k.scan);
    } else {
        key = std::string(1, char(k.ch));
    }
}

// Discards keys until key_take reports none left.
void KBCLEAR() {
    platform::KeyEvent k;
    while (platform::pc().key_take(k)) {}
}

}  // namespace components
