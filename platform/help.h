#pragma once
// The program's help, opened at a help context number, as a service
// (services::helpService): the help viewer installs itself once it is
// there; until then nothing opens. Tests install a scripted service that
// records every context asked for.

#include <cstdint>

namespace vlm {

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens the help at the topic of the context number; 0 is the default
    // topic.
    virtual void showHelpContext(int32_t context) = 0;
};

// Asks the installed service; nothing happens when none is installed.
void showHelpContext(int32_t context);

} // namespace vlm
