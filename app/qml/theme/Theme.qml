pragma Singleton
import QtQuick
import Ravlo

// The one theme of the application: brand colours, control shapes and the
// colours that carry meaning on the screens. The brand and role colours are
// fills; text drawn on them or in them takes a colour chosen by the contrast
// rules (Contrast), so every text stands out enough to be read outdoors.
QtObject {
    id: theme

    readonly property color primary: "#0A63D1"
    readonly property color secondary: "#12B5C4"
    readonly property color pageBackground: "#EFF5FC"
    readonly property color error: "#FF5C7A"
    readonly property color success: "#2BD98F"
    readonly property color surface: "#FFFFFF"
    readonly property color outline: "#DCE8F7"
    readonly property color textPrimary: "#1B1F24"
    readonly property color textSecondary: "#5C6877"
    readonly property color navy: "#0B2545"
    readonly property color disabledContainer: Qt.rgba(0.11, 0.12, 0.14, 0.12)
    readonly property color disabledContent: Qt.rgba(0.11, 0.12, 0.14, 0.38)

    // Text on the brand and role fills.
    readonly property color lightText: "white"
    // The hint bubble: dark and opaque, so it reads the same over the page,
    // the title bar and the log panel.
    readonly property color toolTipFill: "#1F2933"
    readonly property color toolTipText: "white"
    readonly property color textOnPrimary: textOn(primary, surface)
    readonly property color textOnSuccess: textOn(success, surface)
    readonly property color textOnError: textOn(error, surface)
    // Text in the role colours, as in a tinted box on the page.
    readonly property color successText: roleText(ProvisionLook.Success, 0)
    readonly property color alertText: roleText(ProvisionLook.Alert, 0)

    readonly property real controlRadius: 14
    readonly property real cardRadius: 22
    readonly property real messageBarRadius: 12
    readonly property int controlHeight: 48
    readonly property int fieldHeight: 56

    readonly property string iconFont: "Material Icons"
    // The application icon at the two sizes the screens draw it, each with a
    // double-size picture that Qt takes on high-density screens: decoding the
    // full-size icon and scaling it down would slow the start.
    readonly property url headerIcon: Qt.resolvedUrl("../../assets/app_icon_50.png")
    readonly property url titleBarIcon: Qt.resolvedUrl("../../assets/app_icon_30.png")

    // The brand gradient, start to end.
    readonly property Gradient brandGradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: "#0A63D1"
        }
        GradientStop {
            position: 1
            color: "#12B5C4"
        }
    }
    // The brand gradient under text that spans it (the sign-in header): its
    // cyan end darkened just enough for white text to read on all of it.
    readonly property color secondaryUnderText: Contrast.readableOn(secondary, lightText)
    readonly property Gradient textBandGradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: theme.primary
        }
        GradientStop {
            position: 1
            color: theme.secondaryUnderText
        }
    }

    // The colour of a role that the screens' state names (a ProvisionLook
    // colour role); neutral is black at the given opacity.
    function roleColor(role, neutralOpacity) {
        if (role === ProvisionLook.Primary)
            return primary;
        if (role === ProvisionLook.Success)
            return success;
        if (role === ProvisionLook.Alert)
            return error;
        return Qt.rgba(0, 0, 0, neutralOpacity);
    }

    // White, or dark text where white would not stand out, on a fill that may be
    // translucent over the backdrop.
    function textOn(fill, backdrop) {
        return Contrast.textOn(Contrast.over(fill, backdrop), lightText, textPrimary);
    }

    function textOnRole(role, neutralOpacity, backdrop) {
        return textOn(roleColor(role, neutralOpacity), backdrop);
    }

    // A text in a role's colour, darkened where needed to be read on the
    // darkest background it sits on: the role's tint over the page.
    function roleText(role, neutralOpacity) {
        const tone = roleColor(role, neutralOpacity);
        return Contrast.readableOn(Contrast.over(tone, pageBackground), Contrast.over(tint(tone, tintedBoxOpacity), pageBackground));
    }

    // The opacity of a role colour behind a tinted box (network banner, error box).
    readonly property real tintedBoxOpacity: 0.08

    // The colour at another opacity, for tinted boxes and their borders.
    function tint(colour, opacity) {
        return Qt.rgba(colour.r, colour.g, colour.b, opacity);
    }

    function fieldBorderColor(focused, hasError) {
        if (hasError)
            return error;
        return focused ? primary : outline;
    }

    function fieldBorderWidth(focused) {
        return focused ? 1.8 : 1;
    }
}
