/*
 * Gathers the state of a window's filter controls into one JSON text, stores it as a named row and
 * plays it back into the same controls. GetFilter and SetFilter are the two ends of that path;
 * saving and loading wrap them with a TqvcFilterVerbindung that lives only as long as its block.
 * The row number, the name field and the menu rows are the shared state, and the load, save, clear
 * and delete methods keep them in step. Database, subkind and parent window must be in place
 * before SetUserNummer, because it reads the menu with them at once.
 */
#include "output/lists/filterpanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QToolButton>

#include "components/infopanel/infopanel.h"
#include "components/json/wowjson.h"
#include "components/util/imagelist.h"
#include "components/validation/qvccontrols.h"
#include "output/lists/filterform.h"
#include "output/lists/programmbilder.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

using mv::comp::TwowJSON;

// --- items ---------------------------------------------------------------------

TqvcFilterItem::TqvcFilterItem(QObject* collection) : QObject(collection) {}

// Keeps the path starting with a slash, so "kunde" is stored as "/kunde" and "/kunde" stays as it
// is.
void TqvcFilterItem::SetJSONPath(const QString& path)
{
    if (path.isEmpty())
        m_path = QStringLiteral("/");
    else if (!path.startsWith(u'/'))
        m_path = QStringLiteral("/") + path;
    else
        m_path = path;
}

TqvcFilterItems::TqvcFilterItems(TqvcFilterPanel* panel) : QObject(panel) {}

TqvcFilterItem* TqvcFilterItems::Add()
{
    auto* item = new TqvcFilterItem(this);
    m_items.append(item);
    return item;
}

// The component is held through a QPointer, so a control destroyed later turns into null, and
// GetFilter and SetFilter then pass over its item.
TqvcFilterItem* TqvcFilterItems::Add(QWidget* component, const QString& path)
{
    TqvcFilterItem* item = Add();
    item->SetComponent(component);
    item->SetJSONPath(path);
    return item;
}

// The items are children of this collection as well as list entries; deleting one takes it out of
// the child list, so only the pointers in m_items remain to be dropped.
void TqvcFilterItems::Clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

// --- panel -----------------------------------------------------------------------

TqvcFilterPanel::TqvcFilterPanel(QWidget* parent) : QWidget(parent)
{
    m_items = new TqvcFilterItems(this);
    // The widget is not shown yet, so this only stores the size. The resize event, whose
    // layoutInner needs the inner controls, arrives later.
    resize(400, 55);

    m_ip = new mv::comp::TInfoPanel(this);
    m_ip->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    m_ip->SetTitle(m_title);
    m_ip->setGeometry(rect());

    m_name = new QLineEdit(m_ip);
    m_name->setReadOnly(true);
    m_name->setGeometry(5, 26, 400 - 185, 21);
    QPalette pal = m_name->palette();
    pal.setColor(QPalette::Base, QColor(0xE3, 0xDF, 0xE0));
    m_name->setPalette(pal);

    m_btnSelect = new QToolButton(m_ip);
    m_btnSelect->setGeometry(0, 25, 35, 22);
    m_btnSelect->setPopupMode(QToolButton::InstantPopup);
    m_btnSave = new QToolButton(m_ip);
    m_btnSave->setGeometry(0, 25, 22, 22);
    m_btnSave->setToolTip(QStringLiteral("Filter speichern"));
    connect(m_btnSave, &QToolButton::clicked, this, [this] { SaveFilter(); });

    buildMenus();
    applyImages();
    // The inner names derive from the panel's own object name, which callers set after
    // construction, so they are rebuilt on each change: "FilterPanel" gives "FilterPanel_ED1" for
    // the name field.
    connect(this, &QObject::objectNameChanged, this, [this] { nameInnerControls(); });
    // Replaces the provisional positions given above, and therefore needs the info panel, the name
    // field and both buttons to exist.
    layoutInner();
}

TqvcFilterPanel::~TqvcFilterPanel() = default;

void TqvcFilterPanel::nameInnerControls()
{
    const QString n = objectName();
    m_ip->setObjectName(n + QStringLiteral("_IP1"));
    m_name->setObjectName(n + QStringLiteral("_ED1"));
    m_btnSelect->setObjectName(n + QStringLiteral("_BTN_SELECT"));
    m_btnSave->setObjectName(n + QStringLiteral("_BTN_SAVE"));
}

// Creates both menus once with their fixed entries. The saved filters are the changing part and
// come from fillFilterMenus, which runs here with no rows yet, so the drop-down starts with just
// "Filter leeren".
void TqvcFilterPanel::buildMenus()
{
    m_dropDown = new QMenu(this);
    m_btnSelect->setMenu(m_dropDown);

    m_context = new QMenu(this);
    m_actCopy = m_context->addAction(QIcon(Programmbild(QStringLiteral("IMG_COPY"))), QStringLiteral("Kopieren"));
    m_context->addSeparator();
    m_loadMenu = m_context->addMenu(QStringLiteral("Filter laden"));
    m_loadMenu->setEnabled(false);
    m_context->addSeparator();
    QAction* leeren = m_context->addAction(QIcon(Programmbild(QStringLiteral("IMG_NEW"))), QStringLiteral("Filter leeren"));
    QAction* speichern =
        m_context->addAction(QIcon(Programmbild(QStringLiteral("IMG_SAVE"))), QStringLiteral("Filter speichern"));
    m_context->addSeparator();
    m_actDelete = m_context->addAction(QIcon(Programmbild(QStringLiteral("IMG_DELETE"))), QStringLiteral("Filter löschen"));
    connect(m_actCopy, &QAction::triggered, this, [this] { CopyFilterName(); });
    connect(leeren, &QAction::triggered, this, [this] { ClearFilter(); });
    connect(speichern, &QAction::triggered, this, [this] { SaveFilter(); });
    connect(m_actDelete, &QAction::triggered, this, [this] { DeleteFilter(); });
    // Copying and deleting refer to the name shown, so their state is worked out each time the
    // menu opens rather than at every change of the name.
    connect(m_context, &QMenu::aboutToShow, this, [this] {
        const bool name = !m_name->text().isEmpty();
        m_actCopy->setEnabled(name);
        m_actDelete->setEnabled(name);
    });
    // Name field and info panel share one context menu. The click position is relative to the
    // widget clicked, so each handler keeps its own w for the conversion to screen coordinates.
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_ip)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { m_context->popup(w->mapToGlobal(p)); });
    }
    fillFilterMenus();
}

// User number 0 marks a common filter; another number means the row belongs to a user.
QIcon TqvcFilterPanel::FilterIcon(const TqvcFilterZeile& zeile) const
{
    return QIcon(Programmbild(zeile.UserdatenNummer != 0 ? QStringLiteral("IMG_PRIVAT") : QStringLiteral("IMG_ALLE")));
}

// Qt takes a single "&" in a caption as the shortcut mark, so "A & B" becomes "A && B". The
// replacement works in place, hence the copy.
QString TqvcFilterPanel::MenuCaption(const QString& bezeichnung)
{
    QString t = bezeichnung;
    return t.replace(u'&', QStringLiteral("&&"));
}

// Rebuilds the whole drop-down and the "Filter laden" submenu from m_menuRows. clear() deletes the
// old actions together with their connections, so "Filter leeren" has to be added again each time.
void TqvcFilterPanel::fillFilterMenus()
{
    m_dropDown->clear();
    QAction* leeren =
        m_dropDown->addAction(QIcon(Programmbild(QStringLiteral("IMG_NEW"))), QStringLiteral("Filter leeren"));
    connect(leeren, &QAction::triggered, this, [this] { ClearFilter(); });
    m_dropDown->addSeparator();
    m_loadMenu->clear();
    for (const TqvcFilterZeile& z : m_menuRows) {
        // Each menu gets an action of its own, because clear() on one menu must not depend on the
        // other. The handler keeps the row number by value, since m_menuRows may be replaced while
        // the action exists.
        for (QMenu* menu : {m_dropDown, m_loadMenu}) {
            QAction* a = menu->addAction(FilterIcon(z), MenuCaption(z.Bezeichnung));
            a->setData(z.Nummer);
            const int nummer = z.Nummer;
            connect(a, &QAction::triggered, this, [this, nummer] { LoadFilterByNumber(nummer); });
        }
    }
    m_loadMenu->setEnabled(!m_menuRows.isEmpty());
}

void TqvcFilterPanel::SetImageList(mv::comp::TImageList* images)
{
    // Without this, the end of a list that was replaced earlier would reset the panel to its
    // built-in pictures although a newer list is set.
    if (m_imageList)
        disconnect(m_imageList, &QObject::destroyed, this, nullptr);
    m_imageList = images;
    if (images)
        connect(images, &QObject::destroyed, this, [this] { SetImageList(nullptr); });
    applyImages();
}

void TqvcFilterPanel::applyImages()
{
    // Picture 0 belongs to the picker and picture 1 to the save button, so a list with fewer than
    // two pictures is not used at all and both buttons fall back to the built-in ones.
    if (m_imageList && m_imageList->Count() > 1) {
        m_btnSelect->setIcon(QIcon(m_imageList->GetBitmap(0)));
        m_btnSave->setIcon(QIcon(m_imageList->GetBitmap(1)));
    } else {
        m_btnSelect->setIcon(QIcon(Programmbild(QStringLiteral("IMG_SELECT"))));
        m_btnSave->setIcon(QIcon(Programmbild(QStringLiteral("IMG_SAVE"))));
    }
}

void TqvcFilterPanel::SetTitle(const QString& v)
{
    m_title = v;
    m_ip->SetTitle(v);
}

void TqvcFilterPanel::SetWidth(int w)
{
    resize(w, height());
    m_name->resize(qMax(0, w - 185), m_name->height());
}

void TqvcFilterPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutInner();
}

QSize TqvcFilterPanel::sizeHint() const
{
    return QSize(400, 55);
}

QSize TqvcFilterPanel::minimumSizeHint() const
{
    // the name shows a few words, the buttons keep their places at the right
    return QSize(80 + 120, 55);
}

// Places the controls from the right edge. At width 400 the name field covers 5 to 325, the picker
// 330 to 365 and the save button 370 to 392; a change to one offset has to fit the others.
void TqvcFilterPanel::layoutInner()
{
    m_ip->setGeometry(rect());
    const int w = width();
    m_name->resize(qMax(0, w - 80), m_name->height());
    m_btnSelect->move(w - 70, 25);
    m_btnSave->move(w - 30, 25);
}

void TqvcFilterPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can be shown many times; the standard filter is loaded here on the first showing
    // only, so settings changed since then survive hiding and showing. A direct call of Loaded
    // beforehand also counts.
    if (!m_loaded)
        Loaded();
}

void TqvcFilterPanel::Loaded()
{
    m_loaded = true;
    if (m_userNummer != 0 && m_loadStandard)
        LoadStandardFilter();
}

// Walks up the parents to the nearest Form and takes its class name; failing that, the class of
// the top-level window without its namespace, so "a::b::Liste" gives "Liste". Saved rows are found
// by this text, so renaming a window class cuts it off from its stored filters. The result is
// empty when the panel itself is the window.
QString TqvcFilterPanel::FormName() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = qobject_cast<mv::vcl::Form*>(o))
            return f->className();
    const QWidget* w = window();
    if (w && w != this)
        return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
    return QString();
}

void TqvcFilterPanel::SetUserNummer(int nummer)
{
    // Setting the same number again reloads nothing; after a change of subkind or database,
    // LoadFilterMenu has to be called directly.
    if (nummer == m_userNummer)
        return;
    m_userNummer = nummer;
    LoadFilterMenu();
    if (m_loadStandard)
        LoadStandardFilter();
}

// --- collecting and applying ----------------------------------------------------------

QString TqvcFilterPanel::GetFilter()
{
    // Starts from an empty document. The handler before the loop can put in entries of its own,
    // and the one after it sees what the controls wrote.
    TwowJSON json;
    if (OnBeforeGetFilter)
        OnBeforeGetFilter(*this, json);
    for (int i = 0; i < m_items->Count(); ++i) {
        TqvcFilterItem* item = m_items->Items(i);
        if (item->Component())
            mv::comp::SaveControlsToJSON(json, item->Component(), 2, item->JSONPath());
    }
    if (OnAfterGetFilter)
        OnAfterGetFilter(*this, json);
    return json.SaveToString();
}

bool TqvcFilterPanel::SetFilter(const QString& text)
{
    TwowJSON json;
    // Parsing comes before the handlers and the controls, so an unreadable text changes nothing.
    if (!json.LoadFromString(text))
        return false;
    if (OnBeforeSetFilter)
        OnBeforeSetFilter(*this, json);
    for (int i = 0; i < m_items->Count(); ++i) {
        TqvcFilterItem* item = m_items->Items(i);
        if (item->Component())
            mv::comp::LoadControlsFromJSON(json, item->Component(), 2, item->JSONPath());
    }
    if (OnAfterSetFilter)
        OnAfterSetFilter(*this, json);
    return true;
}

// --- database ---------------------------------------------------------------------------

void TqvcFilterPanel::LoadFilterMenu()
{
    if (m_userNummer == 0 || !m_database)
        return;
    {
        TqvcFilterVerbindung v(*m_database);
        m_menuRows = v.Menue(m_subKind, FormName(), m_userNummer);
    }
    fillFilterMenus();
}

// Names only the mark; ErsteZeile adds window, subkind and owner. With no marked row the panel
// stays as it is.
void TqvcFilterPanel::LoadStandardFilter()
{
    LoadFilterWhere(QStringLiteral("attr_standard = 'J'"));
}

// The limits of ErsteZeile apply here too: the number of a row from another window or another
// user's filter finds nothing.
void TqvcFilterPanel::LoadFilterByNumber(int nummer)
{
    LoadFilterWhere(QStringLiteral("nummer = :nummer"), {{QStringLiteral("nummer"), nummer}});
}

void TqvcFilterPanel::LoadFilterWhere(const QString& bedingung, const QVariantMap& parameter)
{
    if (!m_database)
        return;
    TqvcFilterZeile zeile;
    bool gefunden;
    {
        // The block ends the connection before SetFilter runs, so no transaction stays open while
        // handlers and controls do their work.
        TqvcFilterVerbindung v(*m_database);
        gefunden = v.ErsteZeile(m_subKind, FormName(), m_userNummer, bedingung, parameter, zeile);
    }
    if (!gefunden)
        return;
    // The new number is set before SetFilter so that its handlers already see it through
    // FilterNummer(); the old one is kept for going back.
    const int vorher = m_filterNummer;
    m_filterNummer = zeile.Nummer;
    // a stored filter that cannot be read is not taken: the window keeps
    // what it shows (on opening, its defaults)
    if (!SetFilter(zeile.Json)) {
        m_filterNummer = vorher;
        return;
    }
    m_name->setText(zeile.Bezeichnung);
    m_name->setToolTip(zeile.Beschreibung);
}

void TqvcFilterPanel::ClearFilter()
{
    // An empty object takes the same path as a stored filter, handlers included. OnClearFilter
    // comes last and finds number and name already cleared.
    SetFilter(QStringLiteral("{}"));
    m_filterNummer = 0;
    m_name->clear();
    m_name->setToolTip(QString());
    if (OnClearFilter)
        OnClearFilter(*this);
}

void TqvcFilterPanel::SaveFilter()
{
    if (!m_database)
        return;
    // Taken before the dialog opens, so the row holds the settings as they were when saving was
    // requested.
    const QString json = GetFilter();
    const QString form = FormName();
    auto* dlg = new TqvcFilterForm(this);
    dlg->SubKind = m_subKind;
    // Deletes the dialog on every way out, be it cancel, success or an exception from the
    // database.
    struct Freigabe {
        TqvcFilterForm* d;
        ~Freigabe() { delete d; }
    } freigabe{dlg};
    dlg->afterConstruction();

    dlg->cbStandard->setChecked(false);
    if (m_filterNummer != 0) {
        TqvcFilterZeile zeile;
        bool gefunden;
        {
            TqvcFilterVerbindung v(*m_database);
            gefunden = v.ZeileLesen(m_filterNummer, zeile);
        }
        if (gefunden) {
            dlg->edtBezeichnung->setText(zeile.Bezeichnung);
            dlg->edBeschreibung->setPlainText(zeile.Beschreibung);
            if (zeile.UserdatenNummer == m_userNummer) {
                // setChecked does not emit clicked, so the click method is called by hand to let
                // the rest of the dialog follow the choice.
                dlg->rbNurIch->setChecked(true);
                dlg->rbNurIchClick();
            } else {
                dlg->rbAlle->setChecked(true);
                dlg->rbAlleClick();
            }
        } else {
            dlg->rbNurIch->setChecked(true);
            dlg->rbNurIchClick();
        }
    } else {
        dlg->edtBezeichnung->clear();
        dlg->edBeschreibung->clear();
        dlg->rbNurIch->setChecked(true);
        dlg->rbNurIchClick();
    }
    // Cleared once more because the click methods above may have touched the check box; the dialog
    // opens with it off, whatever the stored row says.
    dlg->cbStandard->setChecked(false);
    if (!m_saveStandard) {
        dlg->cbStandard->setEnabled(false);
        dlg->cbStandard->setChecked(false);
    }
    if (dlg->showModal() != mv::vcl::mrOk)
        return;

    const bool standard = dlg->cbStandard->isChecked();
    // Owner 0 makes the filter common. For user 7 with the standard box ticked, "mich" gives owner
    // 7 and "J", while "alle Mitarbeiter" gives owner 0 and "N".
    const int owner = dlg->rbNurIch->isChecked() ? m_userNummer : 0;
    const QString bezeichnung = dlg->Bezeichnung();
    const QString beschreibung = dlg->edBeschreibung->toPlainText();
    // a common filter is never anyone's standard
    const QString attrStd = standard && owner != 0 ? QStringLiteral("J") : QStringLiteral("N");
    int ueberschrieben = 0;
    {
        TqvcFilterVerbindung v(*m_database);
        // Must come before the row is written, as it sets every filter of the user in this window
        // and subkind to "N", the new one included. Both steps share one transaction, so a failure
        // in between leaves the old standard in force.
        if (attrStd == QLatin1String("J"))
            v.StandardZuruecksetzen(m_userNummer, m_subKind, form);
        // The name and owner decide what is overwritten, not the filter loaded before. Saving a
        // loaded filter "A" as "B" leaves "A" alone and adds "B", unless that owner already has a
        // "B" here.
        ueberschrieben = v.ZeileSuchen(owner, m_subKind, form, bezeichnung);
        if (ueberschrieben == 0)
            v.Einfuegen(owner, m_subKind, form, bezeichnung, beschreibung, attrStd, json);
        else
            v.Aendern(ueberschrieben, owner, bezeichnung, beschreibung, attrStd, json);
        v.Festschreiben();
    }
    // Runs on a new connection, which sees the row because the change is committed by now.
    LoadFilterMenu();
    if (ueberschrieben != 0) {
        m_filterNummer = ueberschrieben;
        m_name->setText(bezeichnung);
        m_name->setToolTip(beschreibung);
    }
}

void TqvcFilterPanel::DeleteFilter()
{
    const int antwort = mv::vcl::messageDlgCaption(
        QString(),
        QStringLiteral("Soll die Filter-Einstellung \r\r\"") + m_name->text() + QStringLiteral("\"\r\rgelöscht werden?"),
        mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo);
    if (antwort != mv::vcl::mrYes || m_filterNummer == 0 || !m_database)
        return;
    {
        TqvcFilterVerbindung v(*m_database);
        v.Loeschen(m_filterNummer);
        v.Festschreiben();
    }
    // Only the stored row and the name go; the filter controls keep their settings. Resetting the
    // number keeps SaveFilter from looking up the deleted row.
    LoadFilterMenu();
    m_name->clear();
    m_name->setToolTip(QString());
    m_filterNummer = 0;
}

void TqvcFilterPanel::CopyFilterName()
{
    if (QClipboard* cb = QApplication::clipboard())
        cb->setText(m_name->text());
}
