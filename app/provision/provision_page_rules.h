#pragma once

#include "provision/provision_look.h"
#include "provision/provision_page_facts.h"

#include <QString>

#include <array>

// How the provisioning screen looks for given facts: which stepper badges and
// connectors are reached or checked, which step cards are done and open,
// which controls can be used, what a working card is doing and which part of
// the screen the technician should see now, the network banner and the
// linking view's form. Latin names and SSIDs in the texts are isolated in
// their own direction.
// The views only draw what these say. Icon names are those of the views' icon set.
namespace ProvisionPageRules {

inline constexpr int stepCount = 4;

struct StepperLook {
    std::array<bool, stepCount> filled{};         // badge k in the primary colour, else neutral
    std::array<bool, stepCount> checked{};        // badge k shows a check mark, else its digit
    std::array<bool, stepCount - 1> connectors{}; // the line after step k in the primary colour
};

struct CardLook {
    bool done = false;
    bool open = false;
    // The colour of the done look (border, badge): success, or alert when
    // the step was passed without being proved.
    ProvisionLook::ColourRole doneRole = ProvisionLook::ColourRole::Success;
    // Neutral while locked, else the done role when done, primary otherwise.
    ProvisionLook::ColourRole badgeRole = ProvisionLook::ColourRole::Neutral;
};

struct Controls {
    bool confirmStrip = false;
    bool wifiSettings = false;
    bool routerFields = false;
    bool eye = false;
    bool verifyShown = false; // the verify button, in place of the verified line
    bool verifyRouter = false;
    bool search = false;
    bool stripEntries = false;
    bool link = false;
};

// A line of a role's colour with an icon: the banner, the router's proof.
struct Banner {
    ProvisionLook::ColourRole role = ProvisionLook::ColourRole::Neutral;
    QString icon;
    QString text;

    bool operator==(const Banner &) const = default;
};

StepperLook stepper(const ProvisionPageFacts &facts);
std::array<CardLook, stepCount> cards(const ProvisionPageFacts &facts);
Controls controls(const ProvisionPageFacts &facts);
Banner banner(const ProvisionPageFacts &facts);
// Card 2's line once the fields hold the recorded pair: what its proof was.
Banner routerProofLine(const ProvisionPageFacts &facts);
// For each card, what its running action is doing now; empty while it is not running.
std::array<QString, stepCount> cardActivities(const ProvisionPageFacts &facts);
// The part of the screen to bring into view: the working card, else the first
// open card not yet done; the linking or the success view in their phases.
ProvisionLook::FocusTarget focusTarget(const ProvisionPageFacts &facts);

// The countdown while the linking countdown runs, timed out once it ran out.
ProvisionLook::LinkingForm linkingForm(const ProvisionPageFacts &facts);
// What the timed-out view adds to the power-cycle instruction: for a router
// that gave no Internet during its check, that this is the likely cause and
// what to do; empty otherwise.
QString timedOutAdvice(const ProvisionPageFacts &facts);
// The countdown's seconds in words, for those who do not see the ring.
QString secondsLeftText(const ProvisionPageFacts &facts);
// How full the countdown ring is: the seconds left of one minute.
double ringValue(const ProvisionPageFacts &facts);

// Step 1's instruction, naming the strip network's default password.
QString pairingInstruction(const QString &stripPasswordPrefix);
// The hint of cards 1 and 3: the network the PC must be on.
QString stripNetworkHint();

} // namespace ProvisionPageRules
