#pragma once
// Components of a form as the rights, dictionary and design services see
// them: every named object below the form (controls, menus, actions,
// datasets, timers …) with its component name (objectName) and the class
// name the program records for it ("TButton", "TwwDBGrid", "TInfoPanel").
#include <QList>
#include <QObject>
#include <QString>

namespace mv::vcl {

class Form;

// The recorded class name of a component:
//  1. a name set with setComponentClassName,
//  2. for forms Form::className() (for a part of another form the host's),
//  3. the most derived Q_CLASSINFO("VclClass", "...") of the object's class,
//  4. the usual name of a standard Qt widget ("QPushButton" -> "TButton"),
//  5. else the C++ class name without its namespace.
QString componentClassName(const QObject* object);
void setComponentClassName(QObject* object, const QString& className);

// The free integer of a component (the form's Tag, a control's Tag).
int tagOf(const QObject* object);
void setTagOf(QObject* object, int tag);

struct ComponentInfo {
    QString name;        // objectName
    QString className;   // componentClassName()
    QObject* object = nullptr;
    QString parentName;  // nearest named ancestor below the form, else the form's name
};

// The components a container owns, depth first in creation order: every
// object with a name. Inner parts of Qt's controls are skipped (objects named
// "qt_…", and the children of buttons, edits, combo boxes, tab bars, item
// views and the like). An embedded form is listed itself, but its own
// components belong to it and are not; a form embedded as a part of another
// (Form::embedAsPartOf) is not listed, its components are.
QList<ComponentInfo> componentsOf(const QObject* root);
// By name, without regard to case; nullptr when there is none.
QObject* findComponentIn(const QObject* root, const QString& name);

// Texts of a component under the names the system stores them by
// ("Caption", "Hint", "Text", "Title"), read from the matching Qt property
// (a button's or label's text is its Caption, a form's or group box's title
// its Caption, the tool tip its Hint, an edit's text its Text). Properties a
// class declares itself under these names win.
struct TextProperty {
    QString name;
    QString value;
};
QList<TextProperty> textPropertiesOf(const QObject* object);
bool hasTextProperty(const QObject* object, const QString& name);
QString textProperty(const QObject* object, const QString& name);
// false when the component has no such text
bool setTextProperty(QObject* object, const QString& name, const QString& value);

} // namespace mv::vcl
