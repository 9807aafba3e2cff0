#include "view_embedding.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <windows.h>

namespace engine {

namespace {

const wchar_t containerClassName[] = L"RAVLO_ENGINE_VIEW_CONTAINER";

QQuickWindow *windowOf(HWND container) {
    return reinterpret_cast<QQuickWindow *>(GetWindowLongPtrW(container, GWLP_USERDATA));
}

// Hands the keyboard focus on to the view's own window, where Qt takes its
// keys from. Qt counts its window active while that window has the focus.
void focusView(QQuickWindow *window) {
    if (window && window->handle())
        SetFocus(reinterpret_cast<HWND>(window->winId()));
}

// Keeps the Qt view sized to the container and hands it the focus; sizes
// arrive in physical pixels.
LRESULT CALLBACK containerProcedure(HWND container, UINT message, WPARAM wparam, LPARAM lparam) {
    QQuickWindow *window = windowOf(container);
    switch (message) {
    case WM_SIZE:
        if (window) {
            const qreal ratio = window->devicePixelRatio();
            window->setGeometry(0, 0, qRound(LOWORD(lparam) / ratio), qRound(HIWORD(lparam) / ratio));
        }
        return 0;
    case WM_SETFOCUS:
        focusView(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return DefWindowProcW(container, message, wparam, lparam);
}

void registerContainerClass() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = containerProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = containerClassName;
    registered = RegisterClassW(&windowClass) != 0;
}

// Child windows need a parent from birth; this hidden one holds the container
// until the host parents it into its own window.
HWND parkingWindow() {
    static HWND parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
    return parking;
}

} // namespace

ViewEmbedding::ViewEmbedding(QQuickWindow *window, int physicalWidth, int physicalHeight)
    : m_window(window) {
    registerContainerClass();
    HWND container = CreateWindowExW(0, containerClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                     0, physicalWidth, physicalHeight, parkingWindow(), nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    if (!container)
        return;
    m_container = container;
    SetWindowLongPtrW(container, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));

    // Qt parents its window into the foreign container itself, so it keeps
    // track of the native hierarchy.
    m_foreignContainer = QWindow::fromWinId(reinterpret_cast<WId>(container));
    window->setParent(m_foreignContainer);
    const qreal ratio = window->devicePixelRatio();
    window->setGeometry(0, 0, qRound(physicalWidth / ratio), qRound(physicalHeight / ratio));
    // The view's own native window (and its swap chain) exists from the
    // start, shown inside the container while the host still hides it: the
    // first frame goes where the user will see it, and the focus the host
    // gives the container has somewhere to go.
    window->setVisible(true);
}

ViewEmbedding::~ViewEmbedding() {
    if (m_window) {
        // Hidden before it leaves the container: a visible child taken out
        // of its parent shows up on the desktop for a moment.
        m_window->setVisible(false);
        m_window->setParent(nullptr);
    }
    delete m_foreignContainer;
    if (m_container) {
        SetWindowLongPtrW(static_cast<HWND>(m_container), GWLP_USERDATA, 0);
        DestroyWindow(static_cast<HWND>(m_container));
    }
}

NativeWindow ViewEmbedding::nativeWindow() const {
    return m_container;
}

bool ViewEmbedding::exposeWhileHidden() {
    if (!m_window || !m_window->handle())
        return false;
    // Windows sends no WM_PAINT to a window whose top-level is hidden, so Qt
    // would not draw until the host shows an empty window. Handing the view's
    // own window the paint message itself makes Qt take the window as exposed
    // and render and present into it now; the host shows the window once
    // that frame exists.
    HWND view = reinterpret_cast<HWND>(m_window->winId());
    InvalidateRect(view, nullptr, FALSE);
    SendMessageW(view, WM_PAINT, 0, 0);
    return m_window->isExposed();
}

void ViewEmbedding::afterFirstFrameCallback() {
    HWND container = static_cast<HWND>(m_container);
    if (!container || !m_window)
        return;
    // The host gave the container the focus while it was still hidden; now
    // that the window is shown and active the view takes it over. Later
    // activations pass through the container's WM_SETFOCUS.
    if (GetFocus() == container)
        focusView(m_window);
    // Painted at once, not when the message queue gets round to it.
    RedrawWindow(container, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void ViewEmbedding::showTopLevel() {
    if (m_window)
        m_window->setVisible(true);
}

void ViewEmbedding::freeDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

unsigned int monitorDpi(NativeMonitor monitor) {
    // GetDpiForMonitor lives in shcore.dll from Windows 8.1 on; look it up at run time.
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (shcore) {
        // GetProcAddress hands out a generic function pointer; going through
        // void (*)() says the cast to the real signature is intended.
        const auto getDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor")));
        const int effectiveDpi = 0;
        if (!getDpiForMonitor ||
            getDpiForMonitor(static_cast<HMONITOR>(monitor), effectiveDpi, &dpiX, &dpiY) != S_OK)
            dpiX = 96;
        FreeLibrary(shcore);
    } else {
        HDC screen = GetDC(nullptr);
        dpiX = UINT(GetDeviceCaps(screen, LOGPIXELSX));
        ReleaseDC(nullptr, screen);
    }
    return dpiX;
}

} // namespace engine
