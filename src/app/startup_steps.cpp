#include "app/startup_steps.h"

#include "app/main_console.h"
#include "app/splash.h"
#include "base/services.h"
#include "caption/screen_part.h"
#include "logs/display_log.h"
#include "members/partner.h"
#include "net/link_encryption.h"
#include "net/own_address.h"
#include "settings/settings_commands.h"
#include "windows/titles.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace quorel {

void StartupSteps::Timer2Timer() {
    TMainConsole& m = *p_.main;
    // 1. Once only.
    m.Timer2->stop();

    // 2. The program folder is known since the station was built.

    // 3. Automatic acceleration is on at every start.
    m.CheckBox5->setChecked(true);

    // 4. Title texts.
    p_.titles->setUpAtStartup();

    // 5. The word-processor screen takes the screen part's size.
    m.RichEdit2->resize(m.Panel6->size());

    // 6. The start-up settings file. A bad line ends its pass with the error,
    //    never the start: the steps below always run.
    reportErrors(messages_, [&] { p_.commands->LoadStartupSettings(); });

    // 7.
    p_.screen->redrawBoth();

    // 8. A station that found exactly one member asks it to be the partner.
    p_.partner->startupRequest();

    // 9.
    p_.screen->Edit11Change();

    // 10.
    if (!state_.groupFull)
        m.show();
    p_.encryption->deriveKey();

    // 11.
    if (p_.splash)
        p_.splash->close();

    // 12.
    state_.settingsReady = true;
    m.show();

    // 13. Without periodic clearing the record grows all day: said whatever
    //     the message switch says.
    if (p_.logs->checksOff())
        messages_.show(DisplayLog::kChecksOffWarning);

    // 14. A name put in by the settings file is not a typed change.
    p_.ownAddress->clearNameEdited();

    // 15.
    if (p_.ownAddress->listIsRed()) {
        m.PageControl1->setCurrentWidget(m.partner);
        messages_.show(OwnAddress::kSeveralAddresses);
    }
}

} // namespace quorel
