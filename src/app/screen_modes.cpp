/*
 * Ties the main window's screen controls to their handlers and keeps the display modes consistent:
 * how many persons type (0, 1 or 2), the borderless display, redrawing, fitting line count and
 * spacing to the display font, font and colour choices, the cover window and the picture cursor.
 * Buttons, check boxes, picture clicks and window resizes reach the handlers through signals, and
 * F1 to F3 on Edit77 through an event filter. toggleFrameless, fit and windowResized share three
 * members. cursorStep_ is the picture cursor's place in its cycle. suppressResize_ counts resizes
 * to skip. autoAdjustBeforeFrameless_ keeps the auto-adjust box's state while the borderless
 * display is on.
 */
#include "app/screen_modes.h"

#include "app/main_console.h"
#include "app/picture_window.h"
#include "base/int_text.h"
#include "base/services.h"
#include "caption/input_edit.h"
#include "caption/screen_part.h"
#include "caption/smooth_picture.h"
#include "ui/choosers.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

namespace quorel {

ScreenModes::ScreenModes(TMainConsole& main, ScreenPart& screen, TForm9& cover, StationState& state,
                         Messages& messages, Choosers& choosers, QObject* parent)
    : QObject(parent), m_(main), edit77_(main.Edit77), screen_(screen), cover_(cover),
      state_(state), messages_(messages), choosers_(choosers) {
    // Connects a signal to a handler that runs through reportErrors with messages_. The signal's
    // arguments are dropped, so each handler reads the state of its control itself.
    auto on = [this](auto* sender, auto signal, auto fn) {
        connect(sender, signal, this, [this, fn] { reportErrors(messages_, [&] { fn(); }); });
    };
    // Buttons 17, 15 and 16 choose persons mode 2, 1 and 0.
    on(m_.Button17, &QPushButton::clicked, [this] { setPersons(2); });
    on(m_.Button15, &QPushButton::clicked, [this] { setPersons(1); });
    on(m_.Button16, &QPushButton::clicked, [this] { setPersons(0); });
    on(m_.Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(m_.Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(m_.Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(m_.Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(m_.Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(m_.CheckBox9, &QCheckBox::toggled, [this] { CheckBox9Click(); });
    // Turning the cycling off sets the step back to 0 with the arrow shown, so the next click
    // after it is turned on again gives the pointing hand.
    on(m_.CheckBox68, &QCheckBox::toggled, [this] {
        if (!m_.CheckBox68->isChecked()) {
            cursorStep_ = 0;
            setCursor(Qt::ArrowCursor);
        }
    });
    on(m_.Image1, &SmoothPicture::clicked, [this] { pictureClicked(); });
    on(m_.Image2, &SmoothPicture::clicked, [this] { pictureClicked(); });
    on(&m_, &TMainConsole::resized, [this] { windowResized(); });
    // Edit77 is the typing field of mode 0. The filter gives it F1, F2 and F3.
    m_.Edit77->installEventFilter(this);
}

int ScreenModes::personsMode() const {
    return m_.personsMode;
}
bool ScreenModes::frameless() const {
    return screen_.frameless();
}

void ScreenModes::showScreenPage() {
    m_.PageControl1->setCurrentWidget(m_.TabSheet1);
}

void ScreenModes::focusTyping() {
    if (m_.personsMode == 0)
        m_.Edit77->setFocus();
    else
        m_.RichEdit1->setFocus();
}

// The panel, both pictures and the window take the same cursor, so the shape does not change as
// the mouse crosses them.
void ScreenModes::setCursor(Qt::CursorShape shape) {
    m_.Panel6->setCursor(shape);
    m_.Image1->setCursor(shape);
    m_.Image2->setCursor(shape);
    m_.setCursor(shape);
}

// Modes 1 and 2 adjust the lines again and redo the bottom layout once applyPersons has shown or
// hidden Edit77. Every mode ends on the screen page.
void ScreenModes::setPersons(int mode) {
    applyPersons(mode);
    if (mode != 0) {
        screen_.autoLineAdjust();
        m_.layoutBottom(screen_.wordProcessorMode());
    }
    showScreenPage();
    if (mode == 0)
        showIfEnabled(messages_, m_.CheckBox19, kDisplayOnly);
}

void ScreenModes::applyPersons(int persons) {
    // Any value other than 0 or 1 counts as 2, so 5 or -1 both give mode 2.
    const int mode = persons == 0 || persons == 1 ? persons : 2;
    m_.personsMode = mode;
    // Mode 0 types into Edit77 under a blank cursor. RichEdit2 takes focus only by click, so Tab
    // cannot move the typing away from Edit77.
    if (mode == 0) {
        setCursor(Qt::BlankCursor);
        m_.layoutBottom(screen_.wordProcessorMode());
        m_.Edit77->show();
        m_.Edit77->setFocus();
        m_.RichEdit2->setFocusPolicy(Qt::ClickFocus);
        return;
    }
    // Edit77 is hidden before the layout is redone, so the bottom part is laid out without it.
    // RichEdit2 is then sized to Panel6.
    m_.Edit77->hide();
    m_.layoutBottom(screen_.wordProcessorMode());
    m_.RichEdit2->resize(m_.Panel6->size());
    setCursor(Qt::ArrowCursor);
}

bool ScreenModes::eventFilter(QObject* watched, QEvent* event) {
    // Every other object and event goes to the default filter untouched.
    if (watched != edit77_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A matched key is consumed and never reaches Edit77. If a handler throws, handled stays true.
    bool handled = true;
    reportErrors(messages_, [&] {
        switch (key->key()) {
        case Qt::Key_F1:
            // The warning appears only when the framed display is showing with CheckBox19 on. The
            // toggle still runs without it.
            if (m_.PageControl1->isVisible() && m_.CheckBox19->isChecked() &&
                !screen_.wordProcessorMode())
                messages_.show(kFrameless);
            toggleFrameless();
            break;
        case Qt::Key_F2:
            redraw();
            break;
        case Qt::Key_F3:
            fit();
            break;
        default:
            handled = false;
        }
    });
    return handled;
}

void ScreenModes::toggleFrameless() {
    // The word-processor screen has no borderless form: it is refused with a message.
    if (screen_.wordProcessorMode()) {
        showIfEnabled(messages_, m_.CheckBox19, kNotInWordProcessor);
        return;
    }
    // The flag change and the restored geometry below resize the window. The next two resizes are
    // skipped, so windowResized does not redo the layout in the middle of the switch.
    suppressResize_ = 2;
    // Changing window flags hides the window in Qt. The old geometry is kept so that setGeometry
    // and show() can put the window back where it was.
    const QRect frame = m_.geometry();
    if (!screen_.frameless()) {
        m_.PageControl1->hide();
        m_.Image1->hide();
        m_.Image2->setGeometry(m_.rect());
        m_.Image2->show();
        m_.Image2->raise();
        screen_.setFrameless(true);
        m_.CheckBox50->setChecked(false);
        // The auto-adjust state is remembered before CheckBox67 is cleared. Going back to the
        // framed display restores it, and fit() still honours it while borderless.
        autoAdjustBeforeFrameless_ = m_.CheckBox67->isChecked();
        m_.setWindowFlag(Qt::FramelessWindowHint, true);
        m_.setGeometry(frame);
        m_.show();
        m_.CheckBox67->setChecked(false);
        screen_.redrawBoth();
    } else {
        m_.PageControl1->show();
        m_.Image1->show();
        m_.Image2->hide();
        screen_.setFrameless(false);
        m_.setWindowFlag(Qt::FramelessWindowHint, false);
        m_.setGeometry(frame);
        m_.show();
        // RichEdit2 goes back below Panel6, one panel height plus 20 down.
        m_.RichEdit2->setGeometry(0, m_.Panel6->height() + 20, m_.Panel6->width(),
                                  m_.Panel6->height());
        m_.CheckBox67->setChecked(autoAdjustBeforeFrameless_);
        screen_.staticRedraw(m_.Image1);
    }
    m_.Edit77->setFocus();
}

void ScreenModes::redraw() {
    // "RE" without moving the focus. "RE" draws only the framed picture; the
    // borderless display shows the other one, so both are drawn.
    QWidget* focus = QApplication::focusWidget();
    m_.Button13->click();
    screen_.redrawBoth();
    if (focus != nullptr)
        focus->setFocus();
}

void ScreenModes::fit() {
    // Fitting needs auto-adjust. While borderless, the state remembered before the switch counts
    // in its place.
    if (!m_.CheckBox67->isChecked() && !(screen_.frameless() && autoAdjustBeforeFrameless_)) {
        showIfEnabled(messages_, m_.CheckBox19, kNoAutoAdjust);
        return;
    }
    fitToFont();
}

void ScreenModes::fitToFont() {
    // Example: height 480 and point size 12 give n = 480/24 = 20 and spacing = 480/21 = 22. With
    // distance 5 that is 4 steps, so the spacing is rounded down to 20.
    const int h = m_.height();
    // A font of size 0 (from a file) must not divide by zero.
    const int s = std::max(1, m_.RichEdit2->font().pointSize());
    int n = h / (2 * s);
    int spacing = h / (n + 1);
    // A distance of 0 is taken as 1, so steps always lies between 1 and the spacing.
    const int distance = std::max(1, screen_.state().distance);
    const int steps = std::max(1, spacing / distance);
    spacing = steps * distance;
    if (screen_.frameless())
        ++n;
    m_.Edit8->setText(QString::number(n));
    m_.Edit12->setText(QString::number(spacing));
    m_.Edit10->setText(QString::number(steps));
    screen_.resetToEnd();
    screen_.redrawBoth();
}

void ScreenModes::windowResized() {
    // A resize brings the screen page forward, but only while the page control is visible, that is
    // not borderless.
    if (m_.PageControl1->currentWidget() != m_.TabSheet1 && m_.PageControl1->isVisible())
        showScreenPage();
    // Image2 follows the whole window even on a skipped resize, so the borderless picture always
    // fills it.
    m_.Image2->setGeometry(m_.rect());
    if (suppressResize_ > 0) {
        --suppressResize_;
        return;
    }
    m_.layoutBottom(screen_.wordProcessorMode());
    // Before the start-up steps set settingsReady, a resize only lays out. The line adjustment and
    // redraw come later.
    if (state_.settingsReady) {
        screen_.autoLineAdjust();
        screen_.redrawBoth();
        if (m_.PageControl1->currentWidget() == m_.TabSheet1)
            focusTyping();
    }
    screen_.resetToEnd();
}

void ScreenModes::Button1Click() {
    // The chooser returns nothing on cancel, and then the font stays as it was.
    const auto choice =
        choosers_.font(m_.RichEdit2->font(), m_.RichEdit2->palette().color(QPalette::Text));
    if (!choice)
        return;
    screen_.setDisplayFont(choice->font, choice->color);
    showScreenPage();
    focusTyping();
    screen_.autoLineAdjust();
}

void ScreenModes::Button2Click() {
    const auto color = choosers_.color(m_.RichEdit2->palette().color(QPalette::Base));
    if (!color)
        return;
    screen_.setDisplayBackground(*color);
    showScreenPage();
    focusTyping();
    screen_.staticRedraw(m_.Image1);
}

void ScreenModes::Button3Click() {
    const auto choice =
        choosers_.font(m_.RichEdit1->font(), m_.RichEdit1->palette().color(QPalette::Text));
    if (!choice)
        return;
    // The sub input window's panes take it too once they exist.
    for (QTextEdit* e : {static_cast<QTextEdit*>(m_.RichEdit1), m_.RichEdit27}) {
        e->setFont(choice->font);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, choice->color);
        e->setPalette(pal);
    }
    m_.layoutBottom(screen_.wordProcessorMode());
    showScreenPage();
    screen_.autoLineAdjust();
}

void ScreenModes::Button4Click() {
    // The colour is kept on the main window as well as set as the Base colour of both panes.
    const auto color = choosers_.color(m_.inputBackground);
    if (!color)
        return;
    m_.inputBackground = *color;
    for (QTextEdit* e : {static_cast<QTextEdit*>(m_.RichEdit1), m_.RichEdit27}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, *color);
        e->setPalette(pal);
    }
}

void ScreenModes::CheckBox9Click() {
    // Unchecking hides the cover and does nothing else.
    if (!m_.CheckBox9->isChecked()) {
        cover_.hide();
        return;
    }
    cover_.setWindowFlag(Qt::FramelessWindowHint, true);
    // Without a primary screen the cover falls back to 1024 by 768.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1024, 768);
    cover_.setGeometry(QRect(QPoint(0, 0), screen.size()));
    cover_.Image1->setColor(m_.coverColor);
    cover_.show();
    // The main window is raised and activated again, so it stays above the cover it just opened.
    m_.show();
    m_.raise();
    m_.activateWindow();
}

void ScreenModes::Button8Click() {
    // Unchecking first fires CheckBox9Click, which hides the cover. The chosen colour shows the
    // next time the cover opens.
    m_.CheckBox9->setChecked(false);
    if (const auto color = choosers_.color(m_.coverColor))
        m_.coverColor = *color;
}

void ScreenModes::pictureClicked() {
    if (!m_.CheckBox68->isChecked())
        return;
    // Each click moves one step through the cycle: arrow, pointing hand, blank, then back to the
    // arrow.
    static const Qt::CursorShape cycle[] = {Qt::ArrowCursor, Qt::PointingHandCursor,
                                            Qt::BlankCursor};
    cursorStep_ = (cursorStep_ + 1) % 3;
    setCursor(cycle[cursorStep_]);
}

} // namespace quorel
