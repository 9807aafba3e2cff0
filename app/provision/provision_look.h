#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The typed values of the provisioning screen's look that the views compare:
// which view the screen shows, the part of it to bring into view, the form of
// the linking view, and the colour roles that the theme turns into colours.
namespace ProvisionLook {
Q_NAMESPACE
QML_ELEMENT

// The step cards, the linking countdown, or the success view.
enum class Phase { Wizard, Linking, Done };
Q_ENUM_NS(Phase)

// The part of the screen to bring into view: one of the four step cards, in
// step order, the linking view or the success view. Named apart from Phase's
// values: QML also knows each value by its bare name, without the enum's.
enum class FocusTarget { StripConnectionCard, RouterCard, SearchCard, LinkCard, LinkingView, DoneView };
Q_ENUM_NS(FocusTarget)

// The countdown ring while the cloud is asked, the retry form once it ran out.
enum class LinkingForm { Countdown, TimedOut };
Q_ENUM_NS(LinkingForm)

// Grey for what is not reached yet, the brand's colour for what is under way,
// green for what succeeded, the warning colour for what needs a look.
enum class ColourRole { Neutral, Primary, Success, Alert };
Q_ENUM_NS(ColourRole)

} // namespace ProvisionLook
