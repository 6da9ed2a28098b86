#pragma once
// The program's forms as one list: every living form in creation order, the
// main form (the MDI frame that MDI children go to), signals when forms come
// and go, the hook through which errors in controls are reported, and
// "let waiting messages run".
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

namespace mv::vcl {

class Form;

class Screen : public QObject {
    Q_OBJECT
public:
    static Screen& instance();

    // living forms in creation order (forms being destroyed are left out)
    QList<Form*> forms() const;
    // the main form; the first form that became an MDI frame unless set
    Form* mainForm() const;
    void setMainForm(Form* form);
    // the form whose window (or MDI child) is active, nullptr when none
    Form* activeForm() const;
    // the living form with that handle (Form::handle), nullptr when gone
    Form* findForm(qint64 handle) const;

    // layer internals, called by Form
    void add(Form* f);
    void remove(Form* f);
    void announceCreated(Form* f) { emit formCreated(f); }
    void announceDestroying(Form* f) { emit formDestroying(f); }

signals:
    // after the form's create step (its components exist)
    void formCreated(mv::vcl::Form* form);
    // before the form's destroy step
    void formDestroying(mv::vcl::Form* form);

private:
    Screen() = default;
    QList<Form*> m_forms;
    QPointer<QObject> m_mainForm;
};

// Errors that escape an action of a control (writing a field on leaving it,
// a click handler): shown as an error message unless the program installs
// its own handler (the main window's error report).
using ExceptionHandler = std::function<void(const std::exception&)>;
void setExceptionHandler(ExceptionHandler handler);
void handleException(const std::exception& e);
// runs `action`; an escaping error goes to handleException; false then
bool guarded(const std::function<void()>& action);

// Lets waiting events run, including forms released with Form::release().
void processMessages();

} // namespace mv::vcl

namespace mv::vcl {

// Types at a widget as a user would (key press and release, through key
// preview and the widget's own key handling); for tests.
void sendKeyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = QString());
void sendText(QWidget* target, const QString& text);

} // namespace mv::vcl
