#pragma once
// Windows: the Form base class, the window registry and CenterForm.
//
// How a window is written (one class per window, with the window's designed name; controls are
// public members with their designed names, arrays indexed from 0; handlers are methods with their
// designed names):
//
//     namespace korvex {
//     class frmdemo : public Form {
//         Q_OBJECT
//     public:
//         frmdemo() : Form("frmdemo") {               // the controls, at their places in twips
//             setCaption("Demo");
//             setClientSize(4800, 3600);               // client area in twips
//             for (int i = 0; i < 2; ++i) {
//                 Text1[i] = new TextBox(this);
//                 Text1[i]->Move(120, 120 + i * 400, 1200, 285);
//                 Option1[i] = new OptionButton(this, i == 0 ? "SINGLE" : "MULTIPLE");  // one group
//                 Option1[i]->Move(1800, 120 + i * 400, 1500, 285);
//             }
//             Command1 = new CommandButton(this, "&OK");
//             Command1->Move(120, 1200, 1200, 450);
//             connectArray(Text1, &TextBox::Change, this, &frmdemo::Text1_Change);
//             connectArray(Option1, &OptionButton::Click, this, &frmdemo::Option1_Click);
//             connect(Command1, &CommandButton::Click, this, &frmdemo::Command1_Click);
//         }
//         std::array<TextBox*, 2> Text1{};
//         std::array<OptionButton*, 2> Option1{};
//         CommandButton* Command1 = nullptr;
//     protected:
//         void Form_Load() override { CenterForm(*this); }   // runs once, at creation
//     private:
//         void Text1_Change(int index) { ... }
//         void Option1_Click(int index) { ... }
//         void Command1_Click() { Hide(); }        // ends a showModal of this window
//     };
//     }
//
// Using windows (from other windows and from tests):
//     form<frmdemo>().Text1[0]->setText("5");   // first touch creates it hidden and runs Form_Load
//     form<frmdemo>().showModal();               // returns when the window is hidden or unloaded
//     form<frmdemo>().Unload();                  // destroyed; the next touch builds it afresh
//     forms().isLoaded<frmdemo>();  forms().unload<frmdemo>();
// A metric twin derives from the US window (class frmdemo_Metric : public frmdemo) and is a
// separate window in the registry (form<frmdemo_Metric>()).
//
// Window classes live in namespace korvex, in the .h/.cpp of their folder's ui/ (e.g. input/ui/frmpave.h).
// Tests: tests/support/scripted_qtest.h gives a session that installs scripted services and starts
// each test with no window loaded (the example above is compiled in tests/app/ui/test_forms.cpp).

#include <QEventLoop>
#include <QPointer>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/ui/controls.h"

class QMenuBar;

namespace korvex {

// Why a window is being unloaded (the UnloadMode of Form_QueryUnload).
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return caption_; }
    // An empty caption leaves the title bar empty (the window system would otherwise put the
    // program's name in an empty title).
    void setCaption(const QString& caption);

    // The client area: the container of the window's controls (below the menu bar, if any).
    QWidget* client() const { return client_; }
    void setClientSize(double widthTwips, double heightTwips);
    int ScaleWidth() const { return pixelsToTwips(client_->width()); }
    int ScaleHeight() const { return pixelsToTwips(client_->height()); }
    // The window's menu bar, created on first use above the client area.
    QMenuBar* menuBar();

    // Outer geometry in twips (position of the frame's top left corner on the screen).
    int Left() const { return pixelsToTwips(frameGeometry().x()); }
    int Top() const { return pixelsToTwips(frameGeometry().y()); }
    int Width() const { return pixelsToTwips(frameGeometry().width()); }
    int Height() const { return pixelsToTwips(frameGeometry().height()); }
    void setLeft(double twips) { move(twipsToPixels(twips), frameGeometry().y()); }
    void setTop(double twips) { move(frameGeometry().x(), twipsToPixels(twips)); }

    // Show modeless. The window becomes the active window (Form_Activate).
    void Show();
    // Show modal and wait, in a local event loop, until the window is hidden or unloaded. Modal
    // windows nest. When it ends, the window that was active before becomes active again
    // (its Form_Activate runs).
    void showModal();
    bool isShownModal() const { return modalDepth_ > 0; }
    void Hide() { hide(); }
    // Unload: Form_QueryUnload and Form_Unload (either may cancel), then the window is hidden, its
    // timers stop, it leaves the registry and is destroyed (deleteLater). Returns false if cancelled.
    bool Unload(UnloadMode mode = vbFormCode);

    // Runs Form_Load once; the registry calls it right after creating the window.
    void load();
    // Makes this the program's active window: runs Form_Activate unless it already is the active one.
    // Showing calls it; a window that gives control back to another (e.g. a modeless window that
    // re-enables the main window) may call it on that window.
    void activateForm();
    static Form* activeForm();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Cancel = 1 keeps the window. UnloadMode: vbFormControlMenu for the close box, vbFormCode for Unload().
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel, (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }

    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;

signals:
    // Emitted when the window is hidden (not minimised) or unloaded; ends showModal.
    void hiddenOrUnloaded();

private:
    QString caption_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    bool loaded_ = false;
    bool unloading_ = false;
    int modalDepth_ = 0;
};

class Forms;
Forms& forms();

// Every window class the program can create: a class is listed, before main runs, by each part of
// the program that reaches it through form<T>() or forms().get<T>(). Checks that must hold for
// every window (captions that fit, controls that do not cover each other) walk this list, so a new
// window is covered as soon as some code opens it.
struct WindowClass {
    std::type_index type;
    std::function<Form*()> load;  // the window, created and loaded by the registry if it is not loaded
};
const std::vector<WindowClass>& windowClasses();
bool listWindowClass(std::type_index type, std::function<Form*()> load);

template <class T>
class WindowClassListing {
public:
    static const bool listed;
};

// The window registry: one instance of each window class, created on first touch.
class Forms {
public:
    // The window of class T, created (hidden) and loaded if it is not loaded.
    template <class T>
    T* get() {
        (void)WindowClassListing<T>::listed;
        if (Form* f = find(typeid(T))) return static_cast<T*>(f);
        T* f = new T();
        windows_[typeid(T)] = f;
        f->load();
        return f;
    }
    template <class T>
    bool isLoaded() const {
        return find(typeid(T)) != nullptr;
    }
    // Unloads T if it is loaded (with its handlers); true if it is not loaded afterwards.
    template <class T>
    bool unload() {
        Form* f = find(typeid(T));
        return !f || f->Unload();
    }
    // Every loaded window.
    QList<Form*> loaded() const;
    // Destroys every window at once, without their handlers (test clean-up, program end).
    void clear();
    // Drops a window from the registry (Form::Unload calls it).
    void forget(const Form* f);

private:
    Form* find(std::type_index t) const;
    std::unordered_map<std::type_index, QPointer<Form>> windows_;
};

Forms& forms();

template <class T>
const bool WindowClassListing<T>::listed =
    listWindowClass(typeid(T), [] { return static_cast<Form*>(forms().get<T>()); });

// The window of class T, loading it on first touch: form<frmpave>().Text1[0]->text().
template <class T>
T& form() {
    return *forms().get<T>();
}

// The window of either unit system, reached through the US class: the metric twin when `metric`.
template <class Us, class Metric>
Us& twin(bool metric) {
    if (metric) return form<Metric>();
    return form<Us>();
}

// The top left corner, in twips, that centres a window of the given outer size on a screen of the
// given size: top = (screen height - height) / 2, left = (screen width - width) / 2, computed in single
// precision, not clamped (a window larger than the screen gets a negative position).
QPointF centredPosition(float windowWidth, float windowHeight, float screenWidth, float screenHeight);

// Places the window in the middle of its screen. Every window except Form1 calls it from Form_Load.
void CenterForm(Form& window);

}  // namespace korvex
