/*
 * Implements the window base class. Each Form puts its controls in a fixed-size client widget
 * inside a margin-free vertical layout, so the window's size follows the client size plus any menu
 * bar. A file-wide pointer holds the program's active window: showing, activation events and the
 * end of showModal set it and run Form_Activate, while hiding and unloading clear it. Unload runs
 * the two cancellable handlers, then leaves the registry, stops timers, hides and schedules
 * deletion. The registry maps each window class to one window through QPointer, so a deleted
 * window reads as not loaded.
 */
#include "app/ui/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace korvex {

namespace {
// A QPointer becomes null when its window is destroyed, so a deleted window is never taken as the
// active one.
QPointer<Form> g_active;  // the program's active window, as Form_Activate sees it
}

// Children given a Form land in its client area below any menu bar; any other widget, or null,
// comes back unchanged.
QWidget* containerOf(QWidget* parent) {
    if (auto* f = qobject_cast<Form*>(parent)) return f->client();
    return parent;
}

// ---------------------------------------------------------------- Form

Form::Form(const QString& name) : QWidget(nullptr, Qt::Window) {
    setObjectName(name);
    setCaption(name);
    // The designed default font of every window, through the program's font rule.
    setFont(designFont("MS Sans Serif", 8.25));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes the layout's size, client plus menu bar, and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new QWidget(this);
    client_->setObjectName("client");
    layout->addWidget(client_);
    setClientSize(4800, 3600);
}

// A window deleted without Unload, e.g. by Forms::clear, still leaves the registry; forgetting an
// absent window does nothing.
Form::~Form() { forms().forget(this); }

void Form::setCaption(const QString& caption) {
    caption_ = caption;
    // caption_ keeps the empty string, so Caption() still returns "" while the title shows a
    // blank.
    setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
}

void Form::setClientSize(double widthTwips, double heightTwips) {
    const QSize old = client_->size();
    client_->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    // Recomputes the window's fixed size now, so Width(), Height() and CenterForm see the new size
    // before the window is shown.
    layout()->activate();
    // A hidden widget gets its resize event only when shown; controls docked to the client area
    // (status bar) follow at once.
    if (!client_->isVisible() && old != client_->size()) {
        QResizeEvent resized(client_->size(), old);
        QCoreApplication::sendEvent(client_, &resized);
    }
}

QMenuBar* Form::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        layout()->setMenuBar(menuBar_);
        layout()->activate();
    }
    return menuBar_;
}

void Form::load() {
    // Form_Load runs once per object; an unloaded window is deleted, so the next form<T>() builds
    // a new one and runs it again.
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void Form::Show() {
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();  // offscreen: unsupported
    activateWindow();
    // The window system's WindowActivate may arrive later too; activateForm returns early then, so
    // Form_Activate runs once.
    activateForm();
}

void Form::showModal() {
    // Unload inside the local loop deletes the window later, so both windows are held by QPointer;
    // previous is taken before Show makes this window active.
    QPointer<Form> self(this);
    QPointer<Form> previous(g_active);
    if (isVisible()) hide();  // modality can only change while hidden
    setWindowModality(Qt::ApplicationModal);
    ++modalDepth_;
    QEventLoop loop;
    connect(this, &Form::hiddenOrUnloaded, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    Show();
    // Show may run Form_Activate, which can hide or unload the window; the signal has then already
    // fired and a loop would never end.
    if (self && self->isVisible() && !unloading_) loop.exec(QEventLoop::DialogExec);
    if (self) {
        --modalDepth_;
        if (!isVisible()) setWindowModality(Qt::NonModal);
    }
    if (previous && previous != self && previous->isVisible()) previous->activateForm();
}

bool Form::Unload(UnloadMode mode) {
    // A repeated call while unloading, e.g. from a nested close, reports success without running
    // the handlers again.
    if (unloading_) return true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    unloading_ = true;
    forms().forget(this);
    // Stopped timers cannot fire into the window before deleteLater deletes it.
    for (Timer* t : findChildren<Timer*>()) t->setEnabled(false);
    hide();
    // hide() on a window that is already hidden sends no hide event, so the signal is emitted here
    // as well; a second quit of a modal loop is harmless.
    emit hiddenOrUnloaded();
    if (g_active == this) g_active = nullptr;
    // Unload is usually called from the window's own handlers, so the object must outlive the
    // current call.
    deleteLater();
    return true;
}

void Form::activateForm() {
    if (g_active == this) return;
    g_active = this;
    Form_Activate();
}

Form* Form::activeForm() { return g_active; }

void Form::closeEvent(QCloseEvent* e) {
    // The close box unloads the window unless its handlers cancel; Unload hides it itself.
    e->ignore();
    if (!unloading_) Unload(vbFormControlMenu);
}

void Form::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Spontaneous hide events come from the window system; only a hide by the program clears the
    // active window and ends showModal.
    if (e->spontaneous()) return;  // minimised, not hidden
    if (g_active == this) g_active = nullptr;
    emit hiddenOrUnloaded();
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isVisible() && !unloading_) activateForm();
    return QWidget::event(e);
}

// ---------------------------------------------------------------- Forms

Forms& forms() {
    static Forms* registry = new Forms;  // never destroyed: windows outlive static destruction order
    return *registry;
}

Form* Forms::find(std::type_index t) const {
    auto it = windows_.find(t);
    // data() is null for a deleted window, so it reads as not loaded even if forget was never
    // called.
    return it == windows_.end() ? nullptr : it->second.data();
}

void Forms::forget(const Form* f) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->second == f) {
            windows_.erase(it);
            return;
        }
    }
}

QList<Form*> Forms::loaded() const {
    QList<Form*> list;
    for (const auto& [type, f] : windows_)
        if (f) list.append(f.data());
    return list;
}

void Forms::clear() {
    // The map is emptied before any delete, so each destructor's forget finds nothing and no
    // handler runs.
    const QList<Form*> all = loaded();
    windows_.clear();
    for (Form* f : all) delete f;
    g_active = nullptr;
}

// ---------------------------------------------------------------- CenterForm

QPointF centredPosition(float windowWidth, float windowHeight, float screenWidth, float screenHeight) {
    // Example: a 4800 x 3600 window on a 15360 x 11520 screen gives left 5280, top 3960.
    const float top = (screenHeight - windowHeight) / 2.0f;
    const float left = (screenWidth - windowWidth) / 2.0f;
    return {left, top};
}

void CenterForm(Form& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Without any screen a 1024 x 768 pixel screen is assumed.
    const QSize s = screen ? screen->geometry().size() : QSize(1024, 768);
    window.adjustSize();
    const QPointF p = centredPosition(static_cast<float>(window.Width()), static_cast<float>(window.Height()),
                                      static_cast<float>(pixelsToTwips(s.width())),
                                      static_cast<float>(pixelsToTwips(s.height())));
    // Each setter keeps the other coordinate from the current frame geometry, so the two calls
    // combine.
    window.setTop(p.y());
    window.setLeft(p.x());
}

// ---------------------------------------------------------------- the list of window classes

static std::vector<WindowClass>& windowClassList() {
    // A function-local static is built on first use, whichever static initializer lists a class
    // first.
    static std::vector<WindowClass> list;
    return list;
}

const std::vector<WindowClass>& windowClasses() { return windowClassList(); }

// A type already listed keeps its first entry; the result is always true so that it can initialise
// WindowClassListing<T>::listed.
bool listWindowClass(std::type_index type, std::function<Form*()> load) {
    auto& list = windowClassList();
    for (const WindowClass& c : list)
        if (c.type == type) return true;
    list.push_back({type, std::move(load)});
    return true;
}

}  // namespace korvex
