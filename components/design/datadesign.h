#pragma once
// T_data_Design: the program-wide data module of designs. It holds the
// stored designs (design managers; "STANDARD" is the one the forms name),
// the shared 16×16 icon list of the forms' buttons, the pictures of the
// time-range pickers and of the document button, and the Luna menu styler.
//
//   _data_Design->ApplyDesign(form, true, "STANDARD", "ip_Legende1,ip_Legende2");
//
// ApplyDesign paints a form and the components it owns in the design of a
// category: the form's background and font, section panels by their role,
// labels transparent, the data grid's fixed look, and every other styled
// class by its exact class name. It is what the MDI form control's design
// event calls; the form-framework binds it there (BindDesignEvent).
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "components/design/qvdesignmanager.h"
#include "components/util/imagelist.h"

namespace mv::comp {

// The Office 2007 Luna look of popup menus (fonts Tahoma 8 pt).
class TAdvMenuOfficeStyler : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TAdvMenuOfficeStyler")
    Q_PROPERTY(int MenuBorderColor MEMBER MenuBorderColor)
public:
    explicit TAdvMenuOfficeStyler(QObject* owner = nullptr);
    TColor MenuBorderColor = RGBColor(101, 147, 207);
    TColor BackgroundColor = RGBColor(250, 250, 250);
    TColor IconBarColor = RGBColor(233, 238, 238);
    TColor SelectedColor = RGBColor(255, 231, 162);
    TColor SelectedBorderColor = RGBColor(219, 206, 153);
    TColor SeparatorColor = RGBColor(197, 197, 197);
    TColor TextColor = clBlack;
    QFont Font;
    // gives the menu (and its sub-menus) this look
    void ApplyTo(QMenu* menu) const;
};

class T_data_Design : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_data_Design")
public:
    // made once by the program; becomes _data_Design
    explicit T_data_Design(QObject* owner = nullptr);
    ~T_data_Design() override;

    TImageList* IL_Zeitbereich;
    TAdvMenuOfficeStyler* AdvMenuOfficeStyler_Luna;
    TImageList* IL_c_16_16;
    TqvDesignManager* qvDesignManager_Angebot;
    TImageList* ImageList_DokButton;

    // the handler of the design event (form, active, category, excluded
    // components); also called directly for print dialogs
    void ApplyDesign(QWidget* poFormular, bool pbActive, const QString& pcDesignCategory,
                     const QString& pcWithoutComponents);
    // marks the tab of a page as holding data (green, bold) or not
    void HighlightPageTab(const QString& category, const QString& withoutComponents, QWidget* page, bool hasData);
    // the design manager of a category (upper-cased, trimmed), or none
    TqvDesignManager* FindDesignManager(const QString& category) const;

    // the excluded names: "," and ";" separate, blanks trimmed, empty ones dropped
    static void SplitComponentList(const QString& text, QStringList& list);
    static bool SameClassName(const QString& a, const QString& b);
    // the pictures "c_16_16_0", "c_16_16_1" … of the template's picture
    // components (class "TImage") into the list, up to the first missing number
    static int FillIconImageList(TImageList& list, QObject* templateForm);

    // The form framework's binding of ApplyDesign to its design event: a
    // binder given here is called with the module when it is made and with
    // nullptr when it goes (so the event is unbound).
    using DesignEventBinder = std::function<void(T_data_Design* module)>;
    static void SetDesignEventBinder(DesignEventBinder binder);

private:
    void applyInfoPanel(QObject* panel, TDesign& design);
    void applyGridFixedLook(QObject* grid);
};

// the program-wide instance (null before it is made and after it is freed)
extern T_data_Design* _data_Design;

// The template form with the icon catalogue ("Formular für Designs"): one
// picture component per icon, "c_16_16_0" … "c_16_16_59", each with its
// meaning. Made and freed while the data module is created.
QWidget* CreateDesignTemplateForm();
// the meaning of icon n in the catalogue
QString DesignIconMeaning(int n);

} // namespace mv::comp
