/*
 * Paints a form and its components in a stored design, driven by names known at run time rather
 * than by compiled types. ApplyDesign finds the design manager of a category, colours the form,
 * then walks the component list and picks a treatment by class name. Values travel from design
 * records to components through applyLikeNamed, setPath and setDeclared, which quietly skip what a
 * component does not declare, while info panels and wow grids are set through their C++ types. The
 * module also builds the shared image lists, and announces itself to a binder that has to be
 * registered before the module is constructed.
 */
#include "components/design/datadesign.h"

#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"

namespace mv::comp {

// Set at the end of the constructor and cleared by the destructor of the same instance, so it can
// be null early and late in the program.
T_data_Design* _data_Design = nullptr;

namespace {

// A function-local static is made on first use, so a binder can be stored before a module exists
// and whatever the initialisation order of other globals. Until one is stored the std::function is
// empty and tests false.
T_data_Design::DesignEventBinder& binder()
{
    static T_data_Design::DesignEventBinder b;
    return b;
}

// colours of the design as the screen shows them (the button colours of
// the class library resolved through the palette)
QColor screenColor(TColor c)
{
    // Transparent is right for drawing, but it is no longer recognisable as clNone; rgbOf
    // therefore tests for clNone before it comes here.
    if (c == clNone)
        return QColor(Qt::transparent);
    if (IsSystemColor(c)) {
        const QPalette pal = QApplication::palette();
        // The low byte of a system colour selects the palette role: 16 gives Dark, 20 gives Light.
        // A system colour not listed falls through to ToQColor below. The palette is read at each
        // call, so a later palette change reaches a component when the design is applied again.
        switch (c & 0xFF) {
        case 16: return pal.color(QPalette::Active, QPalette::Dark);
        case 18: return pal.color(QPalette::Active, QPalette::ButtonText);
        case 20: return pal.color(QPalette::Active, QPalette::Light);
        case 24: return pal.color(QPalette::Active, QPalette::ToolTipBase);
        default: break;
        }
    }
    return ToQColor(c);
}

// a design colour as an RGB value for the components (clNone stays)
TColor rgbOf(TColor c)
{
    // Resolves a system colour to a fixed RGB value by going through QColor and back. clNone has
    // to bypass this, since Qt's transparent colour has the RGB part 0,0,0 and the "no colour"
    // marker would be lost.
    return c == clNone ? clNone : FromQColor(screenColor(c));
}

// QObject::setProperty on an undeclared name would create a dynamic property and return false. The
// metaobject check avoids such leftovers on the component, and the false result lets
// setFormColourAndFont fall back to the palette. A null object is accepted, so callers can pass
// the result of subObject unchecked.
bool setDeclared(QObject* o, const QString& name, const QVariant& value)
{
    if (!o)
        return false;
    const QByteArray n = name.toLatin1();
    if (o->metaObject()->indexOfProperty(n.constData()) < 0)
        return false;
    return o->setProperty(n.constData(), value);
}

// the part of a component a name stands for: a property holding an object,
// or a child object of that name
QObject* subObject(QObject* o, const QString& name)
{
    if (!o)
        return nullptr;
    const QByteArray n = name.toLatin1();
    const int index = o->metaObject()->indexOfProperty(n.constData());
    if (index >= 0) {
        const QMetaProperty p = o->metaObject()->property(index);
        // An object-valued property decides the result even when it holds null; the children are
        // then not searched. A property of another type does not count, and the search goes on
        // among the direct children.
        if (p.metaType().flags() & QMetaType::PointerToQObject)
            return p.read(o).value<QObject*>();
    }
    for (QObject* child : o->children())
        if (child->objectName() == name)
            return child;
    return nullptr;
}

// "A.B.C": the parts A and B, then the value C
bool setPath(QObject* target, const QString& path, const QVariant& value)
{
    // With "LineColors.DataColor" the loop takes off "LineColors", moves to that part and leaves
    // "DataColor" as the value to set. A plain name has one part and skips the loop. If a part is
    // missing, o becomes null and the result is false with nothing written.
    QStringList parts = path.split(QLatin1Char('.'));
    QObject* o = target;
    while (o && parts.size() > 1)
        o = subObject(o, parts.takeFirst());
    return o && setDeclared(o, parts.first(), value);
}

// A QFont carries no colour, so the colour in a TDesignFont does not travel this way;
// applyInfoPanel hands font colours over separately. Values of other types pass unchanged.
QVariant componentValue(const QMetaProperty& p, const QVariant& v, const QObject* target, const QString& path)
{
    if (p.metaType() == QMetaType::fromType<TDesignFont>()) {
        // a font goes as a font where the component takes a QFont
        Q_UNUSED(target);
        Q_UNUSED(path);
        return v.value<TDesignFont>().ToQFont();
    }
    return v;
}

// the name of a sub-record on the component: the menu styler's records
// drop their "d"; the toolbar's dock colour is spelt "DockColor"
QString componentName(const QString& recordName)
{
    // "DocColor" has to be tested by itself because the rule below wants a small "d" followed by a
    // capital. That rule turns "dAbc" into "Abc" but leaves "dark" as it is.
    if (recordName == QLatin1String("DocColor"))
        return QStringLiteral("DockColor");
    if (recordName.size() > 1 && recordName[0] == QLatin1Char('d') && recordName[1].isUpper())
        return recordName.mid(1);
    return recordName;
}

// every value of the record to the property of the same name ("X_Y" goes to
// the part X, value Y), sub-records into the parts of the same name
void applyLikeNamed(const TDesignRecord& rec, QObject* target)
{
    if (!target)
        return;
    // Each underscore becomes a step into a part, so "A_B_C" is written to value C of part B of
    // part A. The result of setPath is ignored on purpose of matching by name: a record may hold
    // more values than the component declares, and the surplus is dropped.
    for (const QMetaProperty& p : rec.ValueProperties()) {
        const QString path = QString::fromLatin1(p.name()).replace(QLatin1Char('_'), QLatin1Char('.'));
        setPath(target, path, componentValue(p, p.read(&rec), target, path));
    }
    // A sub-record whose part is not found recurses with a null target and returns at once, so
    // that whole branch is skipped while its siblings are still applied.
    for (const auto& [name, sub] : rec.SubRecords())
        if (sub)
            applyLikeNamed(*sub, subObject(target, componentName(name)));
}

void applyCalendarColours(QObject* target, const TdwwCalendar& cal, const QString& part)
{
    // The whole dotted name is tried first, as a child object may bear it literally. Otherwise
    // "CalendarAttributes.Colors" is split at the first dot and resolved in two steps. If both
    // fail, colours stays null and the five setDeclared calls do nothing.
    QObject* colours = subObject(target, part);
    if (!colours && part.contains(QLatin1Char('.')))
        colours = subObject(subObject(target, part.section(QLatin1Char('.'), 0, 0)), part.section(QLatin1Char('.'), 1));
    setDeclared(colours, QStringLiteral("MonthBackColor"), cal.CalendarAttrMonthBackColor);
    setDeclared(colours, QStringLiteral("TextColor"), cal.CalendarAttrTextColor);
    setDeclared(colours, QStringLiteral("TitleBackColor"), cal.CalendarAttrTitleBackColor);
    setDeclared(colours, QStringLiteral("TitleTextColor"), cal.CalendarAttrTitleTextColor);
    setDeclared(colours, QStringLiteral("TrailingTextColor"), cal.CalendarAttrTrailingTextColor);
    // our date pickers are Qt date edits with a drop-down calendar
    if (auto* edit = qobject_cast<QDateTimeEdit*>(target)) {
        // Qt returns a calendar widget here when the edit has its calendar popup enabled and shows
        // a date section; otherwise it is null and there is nothing to colour. The palette is
        // copied first, so roles other than Base and Text keep their colours.
        if (QCalendarWidget* w = edit->calendarWidget()) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Base, screenColor(cal.CalendarAttrMonthBackColor));
            pal.setColor(QPalette::Text, screenColor(cal.CalendarAttrTextColor));
            w->setPalette(pal);
            // The title bar is an inner widget of QCalendarWidget, reached through the object name
            // Qt gives it. A style sheet takes its colours as text, hence name().
            w->setStyleSheet(QStringLiteral("#qt_calendar_navigationbar { background-color: %1; }"
                                            "#qt_calendar_navigationbar QToolButton { color: %2; }")
                                 .arg(screenColor(cal.CalendarAttrTitleBackColor).name(),
                                      screenColor(cal.CalendarAttrTitleTextColor).name()));
        }
    }
}

void setFormColourAndFont(QWidget* form, const TdForm& rec)
{
    // A form that declares a Color property gets the resolved RGB value there. For a plain QWidget
    // the palette carries the background instead, and autoFillBackground is needed for an embedded
    // form to paint it.
    if (!setDeclared(form, QStringLiteral("Color"), rgbOf(rec.ColorBackground))) {
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, screenColor(rec.ColorBackground));
        pal.setColor(QPalette::WindowText, screenColor(rec.Font.Color));
        form->setPalette(pal);
        form->setAutoFillBackground(true);
    }
    // Qt passes a widget's font on to children that have set none of their own, so this also
    // reaches plain child widgets. ApplyDesign calls it before the component passes, which may
    // then set more specific fonts.
    form->setFont(rec.Font.ToQFont());
}

// Returns the record held by the design, not a copy, or null for ptUnKnown and values outside the
// list. A new panel type needs a case here, or applyInfoPanel gives its panels the pictures but no
// colours and fonts.
TdInfoPanel* panelRecord(TdInfoPanels& ip, TPanelTyp t)
{
    switch (t) {
    case TPanelTyp::ptStaticPanel: return ip.dStaticPanel;
    case TPanelTyp::ptDynamicPanel: return ip.dDynamicPanel;
    case TPanelTyp::ptHeadLinePanel: return ip.dHeadlinePanel;
    case TPanelTyp::ptBorderPanel: return ip.dBorderPanel;
    case TPanelTyp::ptSubPanel: return ip.dSubPanel;
    case TPanelTyp::ptWindowFooterPanel: return ip.dWindowFooterPanel;
    case TPanelTyp::ptSplitterPanel: return ip.dSplitterPanel;
    case TPanelTyp::ptFramePanel: return ip.dFramePanel;
    case TPanelTyp::ptTitlePanel: return ip.dTitlePanel;
    case TPanelTyp::ptContainerBoxPanel: return ip.dContainerBoxPanel;
    case TPanelTyp::ptSectionBoxPanel: return ip.dSectionBoxPanel;
    case TPanelTyp::ptTextBoxPanel: return ip.dTextBoxPanel;
    case TPanelTyp::ptContextHelpPanel: return ip.dContextHelpPanel;
    case TPanelTyp::ptButtonPanel: return ip.dButtonPanel;
    case TPanelTyp::ptUnKnown: break;
    }
    return nullptr;
}

QPixmap drawSymbol(int w, int h, const QColor& color, const QString& text)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(140));
    // The one-pixel pen is centred on the path, so the half-pixel inset puts the border on whole
    // pixels and keeps it inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    // The text height follows the picture height: 16 gives 10 pixels, 22 gives 16. The lower bound
    // of 7 takes over for heights below 13.
    f.setPixelSize(qMax(7, h - 6));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
    return pm;
}

} // namespace

// --- menu styler -------------------------------------------------------------------------------

TAdvMenuOfficeStyler::TAdvMenuOfficeStyler(QObject* owner) : QObject(owner)
{
    Font = QFont(QStringLiteral("Tahoma"));
    Font.setPointSize(8);
}

void TAdvMenuOfficeStyler::ApplyTo(QMenu* menu) const
{
    if (!menu)
        return;
    menu->setFont(Font);
    // The numbers in the text refer to the order of the arguments, not to their place in the
    // sheet: %6 is TextColor although it is used in the first rule. The colours are written in as
    // they are now, so a later change to the styler needs another ApplyTo.
    menu->setStyleSheet(
        QStringLiteral("QMenu { background-color: %1; border: 1px solid %2; color: %6; }"
                       "QMenu::item { padding: 3px 20px 3px 24px; }"
                       "QMenu::item:selected { background-color: %3; border: 1px solid %4; }"
                       "QMenu::separator { height: 1px; background: %5; margin: 2px 4px 2px 24px; }"
                       "QMenu::icon { padding-left: 4px; }")
            .arg(screenColor(BackgroundColor).name(), screenColor(MenuBorderColor).name(),
                 screenColor(SelectedColor).name(), screenColor(SelectedBorderColor).name(),
                 screenColor(SeparatorColor).name(), screenColor(TextColor).name()));
}

// --- the module ----------------------------------------------------------------------------------

void T_data_Design::SetDesignEventBinder(DesignEventBinder b)
{
    // Storing a binder does not call it. A module that already exists is not announced to it,
    // though its destructor will still call the new binder with nullptr.
    binder() = std::move(b);
}

T_data_Design::T_data_Design(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_data_Design"));

    IL_Zeitbereich = new TImageList(this, 16, 16);
    IL_Zeitbereich->setObjectName(QStringLiteral("IL_Zeitbereich"));
    // today, week, month, quarter, year, earlier, later, free range
    const QColor timeColour(33, 75, 133);
    // The order of these texts fixes the picture numbers, from 0 for today to 7 for the free
    // range. The arrows are multi-byte characters, so the text is read as UTF-8.
    for (const char* t : {"T", "W", "M", "Q", "J", "\u2039", "\u203A", "\u2194"})
        IL_Zeitbereich->Add(drawSymbol(16, 16, timeColour, QString::fromUtf8(t)));

    AdvMenuOfficeStyler_Luna = new TAdvMenuOfficeStyler(this);
    AdvMenuOfficeStyler_Luna->setObjectName(QStringLiteral("AdvMenuOfficeStyler_Luna"));

    IL_c_16_16 = new TImageList(this, 16, 16);
    IL_c_16_16->setObjectName(QStringLiteral("IL_c_16_16"));

    qvDesignManager_Angebot = new TqvDesignManager(this);
    qvDesignManager_Angebot->setObjectName(QStringLiteral("qvDesignManager_Angebot"));
    // ApplyDesign finds this manager by its category, so the name here has to match the one the
    // forms pass, apart from case and outer blanks.
    qvDesignManager_Angebot->SetDesignCategory(QStringLiteral("STANDARD"));
    qvDesignManager_Angebot->SetStyle(TqvDesignManager::tqvOffice2007Luna_1);
    qvDesignManager_Angebot->ApplyLunaPreset();
    qvDesignManager_Angebot->SetAbout(QStringLiteral("Version 1.0"));
    // A reference into the manager's own design, so the pictures assigned here are the ones
    // applyInfoPanel later hands to the panels.
    TdInfoPanels& pictures = *qvDesignManager_Angebot->Design()->dInfoPanels;
    pictures.StandardImage = TInfoPanelRes::instance().HelpLarge();
    pictures.StandardImageSmall = TInfoPanelRes::instance().HelpSmall();
    pictures.LeftBitmapCollapsed = drawSymbol(16, 16, QColor(33, 75, 133), QStringLiteral("i"));

    ImageList_DokButton = new TImageList(this, 45, 22);
    ImageList_DokButton->setObjectName(QStringLiteral("ImageList_DokButton"));
    // Picture 0 is the grey button and picture 1 the green one; the order of the two calls decides
    // this.
    ImageList_DokButton->Add(drawSymbol(45, 22, QColor(150, 150, 150), QStringLiteral("Dok")));
    ImageList_DokButton->Add(drawSymbol(45, 22, QColor(46, 139, 87), QStringLiteral("Dok")));

    // the icons of the catalogue, read once, when first asked for (drawing
    // the catalogue form is a good part of the program's start otherwise)
    IL_c_16_16->FillOnFirstUse([](TImageList& liste) {
        // The form exists for the length of this call and is deleted on return. The pictures
        // outlive it because a QPixmap shares its data by reference count. The lambda captures
        // nothing, so it does not depend on the module.
        std::unique_ptr<QWidget> templ(CreateDesignTemplateForm());
        templ->setVisible(false);
        FillIconImageList(liste, templ.get());
    });

    // Done last: the binder may use the module or the global at once, so every member has to exist
    // and the pointer has to be set before it is called.
    _data_Design = this;
    if (binder())
        binder()(this);
}

T_data_Design::~T_data_Design()
{
    // The event is unbound while the module is still whole; its child objects are deleted after
    // this body, by the QObject destructor.
    if (binder())
        binder()(nullptr);
    // If another instance has since taken over the global pointer, it is left alone.
    if (_data_Design == this)
        _data_Design = nullptr;
}

int T_data_Design::FillIconImageList(TImageList& list, QObject* templateForm)
{
    list.Clear();
    if (!templateForm)
        return 0;
    int number = 0;
    // The TIMAGE components serve as a counter for the loop; the picture itself is looked up by
    // number, so their order in the form does not matter. A missing number is never stepped over:
    // with pictures 0, 1, 2 and 4, the search stays at 3 and the first three are taken.
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(templateForm)) {
        if (c.className.trimmed().toUpper() != QLatin1String("TIMAGE"))
            continue;
        QObject* picture = mv::vcl::findComponentIn(templateForm, QStringLiteral("c_16_16_") + QString::number(number));
        if (!picture)
            continue;
        // A component that is no QLabel is asked for its Picture property, which yields a null
        // pixmap when absent. It is still passed to Add and the number still advances, so the
        // search goes on to the next name.
        QPixmap pm;
        if (auto* label = qobject_cast<QLabel*>(picture))
            pm = label->pixmap();
        else
            pm = picture->property("Picture").value<QPixmap>();
        list.Add(pm);
        ++number;
    }
    return list.Count();
}

void T_data_Design::SplitComponentList(const QString& text, QStringList& list)
{
    list.clear();
    // Commas and semicolons become line breaks, so a text that already has one name per line works
    // too. "ip_A, ip_B;;ip_C" gives three names. Earlier contents of the list are dropped, while
    // duplicates and the spelling of the names are kept.
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('\n'));
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    for (const QString& line : t.split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            list.append(name);
    }
}

bool T_data_Design::SameClassName(const QString& a, const QString& b)
{
    // Outer blanks and case do not count: " tlabel" equals "TLabel".
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

TqvDesignManager* T_data_Design::FindDesignManager(const QString& category) const
{
    // Both sides are trimmed and upper-cased, so callers need not normalise the category. Only
    // direct children of the module are searched, and the first match in child order wins if two
    // managers share a category.
    const QString wanted = category.trimmed().toUpper();
    for (QObject* child : children())
        if (auto* m = qobject_cast<TqvDesignManager*>(child))
            if (m->DesignCategory().trimmed().toUpper() == wanted)
                return m;
    return nullptr;
}

void T_data_Design::applyInfoPanel(QObject* object, TDesign& design)
{
    auto* panel = qobject_cast<TInfoPanel*>(object);
    // A panel without a known role is left entirely as it is, pictures included.
    if (!panel || panel->PanelTyp() == TPanelTyp::ptUnKnown)
        return;
    TdInfoPanels& ip = *design.dInfoPanels;
    // pictures into the panel's pictures of the same role
    if (!ip.StandardImage.isNull())
        panel->AssignPicture(TInfoPanel::PictureRole::StandardImage, ip.StandardImage);
    if (!ip.StandardImageSmall.isNull())
        panel->AssignPicture(TInfoPanel::PictureRole::StandardImageSmall, ip.StandardImageSmall);
    if (!ip.LeftBitmapCollapsed.isNull())
        panel->AssignPicture(TInfoPanel::PictureRole::LeftBitmapCollapsed, ip.LeftBitmapCollapsed);
    if (!ip.BoxImageOpen.isNull())
        panel->AssignPicture(TInfoPanel::PictureRole::BoxImageOpen, ip.BoxImageOpen);
    if (!ip.BoxImageClose.isNull())
        panel->AssignPicture(TInfoPanel::PictureRole::BoxImageClose, ip.BoxImageClose);

    const TdInfoPanel* rec = panelRecord(ip, panel->PanelTyp());
    if (!rec)
        return;
    // A section box that follows its parent's colour keeps doing so; the record's other colours
    // and its fonts are still applied.
    if (!(panel->PanelTyp() == TPanelTyp::ptSectionBoxPanel && panel->ParentColor()))
        panel->SetColor(rgbOf(rec->Color));
    panel->SetLineColor(rgbOf(rec->LineColor));
    panel->SetSectionBoxColor1(rgbOf(rec->SectionBoxColor1));
    panel->SetSectionBoxColor2(rgbOf(rec->SectionBoxColor2));
    panel->SetSectionBoxColor3(rgbOf(rec->SectionBoxColor3));
    panel->SetSideTitleColor(rgbOf(rec->SideTitleColor));
    // Each of the three fonts goes over in two calls, since a QFont cannot carry the colour stored
    // with it in the record.
    panel->setFont(rec->Font.ToQFont());
    panel->SetFontColor(rgbOf(rec->Font.Color));
    panel->SetTitleFont(rec->TitleFont.ToQFont());
    panel->SetTitleFontColor(rgbOf(rec->TitleFont.Color));
    panel->SetSideTitleFont(rec->SideTitleFont.ToQFont());
    panel->SetSideTitleFontColor(rgbOf(rec->SideTitleFont.Color));
}

void T_data_Design::applyGridFixedLook(QObject* object)
{
    auto* grid = qobject_cast<TwowCustomDBGrid*>(object);
    if (!grid)
        return;
    // The values below are constants, so this grid looks the same in every category. An exception
    // is reported with the grid's name and ends here, which lets ApplyDesign go on with the
    // remaining components.
    try {
        grid->BackColor1 = clWhite;
        grid->BackColor2 = RGBColor(240, 240, 240);
        QPalette pal = grid->palette();
        pal.setColor(QPalette::Base, ToQColor(RGBColor(245, 249, 250)));
        pal.setColor(QPalette::Window, ToQColor(RGBColor(245, 249, 250)));
        grid->setPalette(pal);
        grid->SplitColor = RGBColor(184, 202, 216);
        grid->ColumnIndicator.Color = clWhite;
        grid->TitleGradient().SetOrientation(TGradientOrientation::goHorizontal);
        grid->SetTitleColor(RGBColor(218, 228, 235));
        grid->TitleGradient().SetColor1(RGBColor(218, 228, 235));
        grid->TitleGradient().SetColor2(RGBColor(240, 247, 249));
        grid->TitleLine.setColor(ToQColor(RGBColor(184, 202, 216)));
        grid->update();
    } catch (const std::exception& e) {
        mv::vcl::showMessage(QStringLiteral("Problem beim Darstellen der Komponente ") + grid->objectName()
                             + QStringLiteral(":\n") + QString::fromUtf8(e.what()));
    }
}

void T_data_Design::ApplyDesign(QWidget* poFormular, bool pbActive, const QString& pcDesignCategory,
                                const QString& pcWithoutComponents)
{
    const QString category = pcDesignCategory.trimmed().toUpper();
    // With pbActive false, a null form or an unknown category nothing is touched. In particular, a
    // call with false does not take back a design applied earlier.
    if (!pbActive || !poFormular)
        return;
    TqvDesignManager* manager = FindDesignManager(category);
    if (!manager)
        return;
    TDesign& design = *manager->Design();
    QStringList excluded;
    SplitComponentList(pcWithoutComponents, excluded);
    // Compares whole names without regard to case; there are no wildcards. Excluding a panel does
    // not exclude the components on it, as each one is tested by its own name.
    auto isExcluded = [&excluded](const QString& name) {
        for (const QString& e : excluded)
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };

    // the form itself is never excluded
    setFormColourAndFont(poFormular, *design.dForm);

    // Both passes walk this one list, so it is gathered once per call.
    const QList<mv::vcl::ComponentInfo> components = mv::vcl::componentsOf(poFormular);
    // first pass: toolbar stylers
    for (const mv::vcl::ComponentInfo& c : components) {
        if (isExcluded(c.name))
            continue;
        if (c.className == QLatin1String("TAdvToolBarOfficeStyler"))
            applyLikeNamed(*design.dtmsAdvToolBarOfficeStyler, c.object);
    }
    // second pass: by exact class name
    for (const mv::vcl::ComponentInfo& c : components) {
        if (isExcluded(c.name))
            continue;
        // The class name is compared exactly, so a derived class under another name gets no
        // treatment here. One component takes at most one branch.
        const QString cls = c.className.trimmed().toUpper();
        QObject* o = c.object;
        if (cls == QLatin1String("TLABEL")) {
            // Without its own background fill the label lets the surface behind it show through.
            // The property below covers label classes that declare Transparent.
            if (auto* label = qobject_cast<QLabel*>(o))
                label->setAutoFillBackground(false);
            setDeclared(o, QStringLiteral("Transparent"), true);
        } else if (cls == QLatin1String("TWWDBGRID")) {
            const TdwwGrid& g = *design.dwwGrid;
            // The grid receives the record's colours as stored, without rgbOf; system colours and
            // clNone are left for the component to interpret.
            setDeclared(o, QStringLiteral("Color"), g.Color);
            setDeclared(o, QStringLiteral("FooterCellColor"), g.ColorFooterCell);
            setDeclared(o, QStringLiteral("FooterColor"), g.ColorFooter);
            setDeclared(o, QStringLiteral("IndicatorIconColor"), g.ColorIndicator);
            setPath(o, QStringLiteral("LineColors.DataColor"), g.ColorData);
            setPath(o, QStringLiteral("LineColors.FixedColor"), g.ColorFixed);
            setPath(o, QStringLiteral("LineColors.HighlightColor"), g.ColorHighlight);
            setPath(o, QStringLiteral("LineColors.ShadowColor"), g.ColorShadow);
            setDeclared(o, QStringLiteral("LineStyle"), int(g.LineStyle));
            setDeclared(o, QStringLiteral("TitleColor"), g.ColorTitle);
        } else if (cls == QLatin1String("TWWDBCOMBOBOX")) {
            setPath(o, QStringLiteral("ButtonEffects.Flat"), design.dwwDBComboBox->ButtonEffectsFlat);
            setPath(o, QStringLiteral("ButtonEffects.Transparent"), design.dwwDBComboBox->ButtonEffectsTransparent);
        } else if (cls == QLatin1String("TWWCHECKBOX")) {
            // These values are fixed and do not come from the design, so they are alike in every
            // category.
            setDeclared(o, QStringLiteral("ShowFocusRect"), false);
            setDeclared(o, QStringLiteral("AlwaysTransparent"), true);
            setPath(o, QStringLiteral("Frame.Transparent"), true);
            setPath(o, QStringLiteral("Frame.Enabled"), true);
            setPath(o, QStringLiteral("Frame.FocusBorders"), 0);
            setPath(o, QStringLiteral("Frame.NonFocusBorders"), 0);
        } else if (cls == QLatin1String("TWWDBDATETIMEPICKER")) {
            setPath(o, QStringLiteral("ButtonEffects.Flat"), true);
            setPath(o, QStringLiteral("ButtonEffects.Transparent"), true);
            applyCalendarColours(o, *design.dwwCalendar, QStringLiteral("CalendarAttributes.Colors"));
        } else if (cls == QLatin1String("TWWDBMONTHCALENDAR")) {
            applyCalendarColours(o, *design.dwwCalendar, QStringLiteral("CalColors"));
        } else if (cls == QLatin1String("TINFOPANEL")) {
            applyInfoPanel(o, design);
        } else if (cls == QLatin1String("TADVGLOWBUTTON")) {
            // The button's own transparency is read before the appearance is written and put back
            // afterwards, so it survives a change made along the way. An invalid value means the
            // button has no such property.
            const QVariant transparent = o->property("Transparent");
            applyLikeNamed(*design.dtmsGlowButtonAppearance, subObject(o, QStringLiteral("Appearance")));
            if (transparent.isValid())
                setDeclared(o, QStringLiteral("Transparent"), transparent);
            auto* w = qobject_cast<QWidget*>(o);
            auto* parentPanel = w ? qobject_cast<TInfoPanel*>(w->parentWidget()) : nullptr;
            // This comes after the restore above and so overrides it: a button that was opaque
            // ends up transparent on a button panel. Just the direct parent counts, and the class
            // name check leaves out panels derived from TInfoPanel under another name.
            if (parentPanel && mv::vcl::componentClassName(parentPanel).toUpper() == QLatin1String("TINFOPANEL")
                && parentPanel->PanelTyp() == TPanelTyp::ptButtonPanel)
                setDeclared(o, QStringLiteral("Transparent"), true);
        } else if (cls == QLatin1String("TADVOFFICEPAGEROFFICESTYLER")) {
            applyLikeNamed(*design.dtmsGlowButtonAppearance, subObject(o, QStringLiteral("GlowButtonAppearance")));
            applyLikeNamed(*design.dtmsOfficePage_PageAppearance, subObject(o, QStringLiteral("PageAppearance")));
            applyLikeNamed(*design.dtmsOfficePage_TabAppearance, subObject(o, QStringLiteral("TabAppearance")));
        } else if (cls == QLatin1String("TADVSPLITTER")) {
            const TdtmsAdvSplitter_Appearance& s = *design.dtmsAdvSplitter_Appearance;
            QObject* a = subObject(o, QStringLiteral("Appearance"));
            setDeclared(a, QStringLiteral("BorderColor"), s.BorderColor);
            setDeclared(a, QStringLiteral("BorderColorHot"), s.BorderColorHot);
            setDeclared(a, QStringLiteral("Color"), s.Color);
            setDeclared(a, QStringLiteral("ColorHot"), s.ColorHot);
            setDeclared(a, QStringLiteral("ColorHotTo"), s.ColorHotTo);
            setDeclared(a, QStringLiteral("ColorTo"), s.ColorTo);
        } else if (cls == QLatin1String("TADVMENUOFFICESTYLER")) {
            // The styler itself is the target, so the sub-records go to its parts by way of
            // componentName, which takes off their leading "d".
            applyLikeNamed(*design.dtmsMenuOfficeStyler, o);
        } else if (cls == QLatin1String("TADVOFFICESTATUSBAROFFICESTYLER")) {
            applyLikeNamed(*design.dtmsStatusBarOfficeStyler, o);
        } else if (cls == QLatin1String("TADVNAVBAR")) {
            applyLikeNamed(*design.dtmsAdvNavBar, o);
        } else if (cls == QLatin1String("TADVOFFICEHINT")) {
            applyLikeNamed(*design.dtmsAdvOfficeHint, o);
        } else if (cls == QLatin1String("TWOWDBGRID")) {
            applyGridFixedLook(o);
        }
    }
}

void T_data_Design::HighlightPageTab(const QString& category, const QString& withoutComponents, QWidget* page,
                                     bool hasData)
{
    // The category merely has to be non-empty; no design manager is looked up for it.
    if (category.trimmed().isEmpty() || !page)
        return;
    // QTabWidget keeps its pages in an inner QStackedWidget, so the pager is the page's
    // grandparent. A page outside such a pair, or one whose tab is hidden, is left unchanged.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* pager = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    const int index = pager ? pager->indexOf(page) : -1;
    if (!pager || index < 0 || !pager->isTabVisible(index))
        return;
    QStringList excluded;
    SplitComponentList(withoutComponents, excluded);
    // The exclusion is tested against the name of the pager, not of the page, so one entry covers
    // all its tabs.
    for (const QString& e : excluded)
        if (e.compare(pager->objectName(), Qt::CaseInsensitive) == 0)
            return;
    // The two flags are always opposite: with data the tab uses its own appearance, without data
    // that of the page. Pages that do not declare them skip both lines, and the tab bar colour
    // below carries the mark.
    setDeclared(page, QStringLiteral("UsePageAppearance"), !hasData);
    setDeclared(page, QStringLiteral("UseTabAppearance"), hasData);
    if (hasData) {
        setPath(page, QStringLiteral("TabAppearance.Color"), clGreen);
        pager->tabBar()->setTabTextColor(index, ToQColor(clGreen));
    } else {
        // An invalid colour makes the tab bar return to its normal text colour, which undoes an
        // earlier green.
        pager->tabBar()->setTabTextColor(index, QColor());
    }
}

} // namespace mv::comp
