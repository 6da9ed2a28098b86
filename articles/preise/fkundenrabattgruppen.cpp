/*
 * Builds the window that assigns discount groups to customers, with the same page class used
 * twice: once from the customer's side, once from the group's. The flag m_kunden picks the query,
 * columns, names and service calls of a page. The highlighted master row is handed to zuordnungen,
 * which reads its assignments through the service; edited rows go back through Detail_Schreiben,
 * and after a successful save they are read again. The window creates the one service both pages
 * share, then the pages, and last copies their controls into its own members, so this order has to
 * be kept.
 */
#include "articles/preise/fkundenrabattgruppen.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "articles/daten/datapreise.h"
#include "articles/daten/kundenrabatte.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// --- a page ----------------------------------------------------------------------------------

TFRabattzuordnungSeite::TFRabattzuordnungSeite(bool Kunden, TKundenRabatte* Dienst, QWidget* owner)
    : TFListenfenster(owner), m_kunden(Kunden), m_dienst(Dienst)
{
    // The number ends the names of the page's buttons, so the two pages give btn_Neu1 and btn_Neu2
    // and stay distinguishable within one window.
    const char* s = Kunden ? "1" : "2";
    const auto name = [s](const char* Stamm) { return QLatin1String(Stamm) + QLatin1String(s); };
    Liste_Einrichten(Kunden ? QStringLiteral("TFKundeRabattgruppeSeite") : QStringLiteral("TFRabattgruppeKundenSeite"),
                     Kunden ? QStringLiteral("Kunde-Rabattgruppe") : QStringLiteral("Rabattgruppe-Kunden"));
    if (Kunden) {
        // The alias k is used again by Bedingungen and Reihenfolge, as is rg for the groups;
        // renaming one here breaks the filter or the sorting.
        Abfrage_Setzen(QStringLiteral("select k.* from KUNDEN k"));
        Schluessel_Setzen(QStringLiteral("KUNDEN"), QStringLiteral("KUNDENNR"));
        Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer"));
        Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Kunde"));
        Spalte(QStringLiteral("PLZ_ORT"), QStringLiteral("PLZ / Ort"));
        // Created on the customer page only. On the group page the pointer stays null, which
        // Bedingungen relies on.
        edt_Suchname = benannt(new QLineEdit(this), "edt_Suchname");
        Filterfeld(QStringLiteral("Suchname%"), edt_Suchname, true);
    } else {
        Abfrage_Setzen(QStringLiteral("select rg.* from RABATTGRUPPEN rg"));
        Schluessel_Setzen(QStringLiteral("RABATTGRUPPEN"), QStringLiteral("RABATTGRUPPE"));
        Spalte(QStringLiteral("RABATTGRUPPE"), QStringLiteral("Rabatt-~gruppe"));
        Spalte(QStringLiteral("RABATTBEZ"), QStringLiteral("Bezeichnung"));
    }
    // The grid, query and data source get the names of the window's members that later point to
    // them.
    grd_Liste->setObjectName(Kunden ? QStringLiteral("grd_KundenKR") : QStringLiteral("grd_Rabattgruppen"));
    qry_Liste->setObjectName(Kunden ? QStringLiteral("qry_KundenKR") : QStringLiteral("qry_Rabattgruppen"));
    ds_Liste->setObjectName(Kunden ? QStringLiteral("dat_KundenKR") : QStringLiteral("dat_Rabattgruppen"));
    // the customers and groups are kept elsewhere: the page only lists them;
    // its footer holds no button, the groups no filter
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Exportieren, false);
    Aktion_Anbieten(Action_GridExport, false);
    ip_Fuss->hide();
    if (!Kunden)
        pnl_Filter->hide();
    // the assignments of others are read again
    Beobachten(QStringLiteral("PREISE"));

    const char* gitter = Kunden ? "grd_KundeRabattgruppen" : "grd_RabattgruppeKunden";
    // The lambda supplies the detail rows for a master key. The field list names the key of the
    // other side, the group on the customer page and the customer on the group page, since the
    // page's own key comes from the highlighted row.
    Details_Einrichten(gitter, QStringLiteral("NUMMER"), [this](const QString& m) { return zuordnungen(m); },
                       {Kunden ? QStringLiteral("RABATTGRUPPENR") : QStringLiteral("KUNDENNR"),
                        QStringLiteral("GUELTIGVON"), QStringLiteral("GUELTIGBIS"), QStringLiteral("WERT")},
                       false, name("btn_Neu").toLatin1().constData(), name("btn_Loeschen").toLatin1().constData(),
                       Kunden ? QStringLiteral("soll die Rabattdefinition für den Kunden wirklich gelöscht werden ?")
                              : QStringLiteral("Soll der Kunde wirklich aus der Rabattdefinition entfernt werden?"));
    mem_Details->setObjectName(Kunden ? QStringLiteral("qry_KundeRabattgruppen")
                                      : QStringLiteral("qry_RabattgruppeKunden"));
    ds_Details->setObjectName(Kunden ? QStringLiteral("dat_KundeRabattgruppen")
                                     : QStringLiteral("dat_RabattgruppeKunden"));
    if (Kunden) {
        Detail_Spalte(QStringLiteral("RABATTGRUPPENR"), QStringLiteral("Rabatt-~gruppe"));
        Detail_Spalte(QStringLiteral("RABATTBEZ"), QStringLiteral("Bezeichnung"), 30);
    } else {
        Detail_Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kunden-~nummer"));
        Detail_Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Kunde"), 30);
    }
    Detail_Spalte(QStringLiteral("GUELTIGVON"), QStringLiteral("Gültig von"));
    Detail_Spalte(QStringLiteral("GUELTIGBIS"), QStringLiteral("Gültig bis"));
    Detail_Spalte(QStringLiteral("WERT"), QStringLiteral("Wert %"));
    // the rest of an assignment, kept with its row (also in a list read
    // without rows)
    for (const QString& feld : {QStringLiteral("NUMMER"), Kunden ? QStringLiteral("KUNDENNR") : QStringLiteral("RABATTGRUPPENR"),
                                QStringLiteral("ABMENGE"), QStringLiteral("WERTART"), QStringLiteral("TYP")})
        Detail_Spalte(feld, feld)->SetVisible(false);
    // These are the same buttons under a second name, which the window picks up; no new ones are
    // created.
    btn_ZuordnungNeu = btn_DetailNeu;
    btn_ZuordnungLoeschen = btn_DetailLoeschen;
    // The lambda drops the result of Zuordnungen_Speichern, because a refusal has already been
    // told to the user and the rows stay as edited.
    btn_ZuordnungSpeichern = Detail_Knoepfe->Knopf(name("btn_Speichern").toLatin1().constData(),
                                                   QStringLiteral("Speichern"), [this] { Zuordnungen_Speichern(); });
    // the assignments stand beside their customer or group
    Seitenbereich_Setzen(pnl_Details, true);
    // a deleted assignment goes at once (the question was asked)
    mem_Details->afterDelete = [this, kit = mem_Details->afterDelete](mv::db::DataSet& z) {
        // The handler that was set before is captured by copy and still runs first; replacing it
        // without this call would lose what the base list does after a deletion. Saving follows,
        // so a deletion does not wait for "Speichern".
        if (kit)
            kit(z);
        Details_Speichern();
    };
}

// Adds the search for the customer name, and nothing when the page has no search field or the
// field is blank.
void TFRabattzuordnungSeite::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    if (!edt_Suchname)
        return;
    // Upper case here matches the upper(k.SUCHNAME) in the condition, so the search ignores case.
    const QString text = edt_Suchname->text().trimmed().toUpper();
    if (text.isEmpty())
        return;
    // _Joker_Umsetzen turns the user's wildcards into those of the database; without _dataGlobal
    // the text is used as typed.
    const QString muster = _dataGlobal ? _dataGlobal->_Joker_Umsetzen(text) : text;
    // The comparison is chosen from the converted pattern. The name passed here must be the key
    // inserted into Werte below, as it links the condition to its value.
    Sql << QStringLiteral("upper(k.SUCHNAME)") + T_dataPreise::_Filter_Vergleich(muster, QStringLiteral("SUCHNAME"));
    Werte.insert(QStringLiteral("SUCHNAME"), muster);
}

QString TFRabattzuordnungSeite::Reihenfolge() const
{
    return m_kunden ? QStringLiteral("order by k.SUCHNAME") : QStringLiteral("order by rg.RABATTGRUPPE");
}

void TFRabattzuordnungSeite::Satz_Loeschen(const QString&)
{
    // customers and groups are not deleted here
}

// Splits notices by record kind: one about PREISE leaves the master list alone, any other reads
// the whole list again.
void TFRabattzuordnungSeite::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // an assignment: only the rows under the list are read again
    if (Aenderung.Satzart == QLatin1String("PREISE"))
        Details_Lesen();
    else
        Aktualisieren();
}

// Reads the assignments of one customer or group. A failure is shown and answered with nullopt, so
// the caller can tell it from an empty list, which means that there are no assignments.
std::optional<QList<QVariantMap>> TFRabattzuordnungSeite::zuordnungen(const QString& Master)
{
    const TErgebnis<QList<QVariantMap>> r =
        m_kunden ? m_dienst->_Zuordnungen_Des_Kunden(Master) : m_dienst->_Zuordnungen_Der_Rabattgruppe(Master);
    if (!_Ergebnis_Zeigen(r, m_kunden ? QStringLiteral("TFKundenRabattgruppen.datKundenKRDataChange()")
                                      : QStringLiteral("TFKundenRabattgruppen.datRabattgruppenDataChange()")))
        return std::nullopt;
    return *r;
}

// Fills a new detail row with the defaults of the service. The highlighted key is passed as
// customer or as group depending on the page, and the other side stays empty for the user to pick.
// False means that the defaults could not be fetched and the user was told.
bool TFRabattzuordnungSeite::Detail_Vorbelegen(mv::db::DataSet& Zeile)
{
    const QString master = Details_Master();
    const TErgebnis<QVariantMap> r = m_dienst->_Zuordnung_Vorbelegen(m_kunden ? master : QString(),
                                                                     m_kunden ? QString() : master);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFKundenRabattgruppen.btnNeuClick()")))
        return false;
    for (auto it = r->cbegin(); it != r->cend(); ++it) {
        mv::db::Field* f = Zeile.findField(it.key());
        // Defaults without a matching field in the row, and null ones, are skipped, so the field
        // keeps what it has. Below, a date meant for a text field is written as day, month and
        // year: 5 January 2024 becomes "05.01.2024".
        if (!f || it->isNull())
            continue;
        // a list read without rows holds texts: the date as the user types it
        if (f->dataType() == mv::db::FieldType::String && it->typeId() == QMetaType::QDateTime)
            f->setAsString(it->toDateTime().toString(QStringLiteral("dd.MM.yyyy")));
        else
            f->setValue(*it);
    }
    return true;
}

// Writes one detail row through the service. A deletion needs only its NUMMER; otherwise the whole
// row is passed, with a flag that separates a new assignment from a changed one.
TErgebnis<> TFRabattzuordnungSeite::Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art)
{
    if (Art == TAenderung::Geloescht)
        return m_dienst->_Zuordnung_Loeschen(Zeile.value(QStringLiteral("NUMMER")).toInt(), this);
    return m_dienst->_Zuordnung_Speichern(Zeile, Art == TAenderung::Neu, this);
}

bool TFRabattzuordnungSeite::Zuordnungen_Speichern()
{
    // Returning before the read is what keeps refused rows on the page: Details_Lesen would
    // replace them with the stored state.
    if (!Details_Speichern())
        return false;
    // stored: read again with the names of the groups or customers picked
    Details_Lesen();
    return true;
}

// --- the window ------------------------------------------------------------------------------

TFKundenRabattgruppen::TFKundenRabattgruppen(QWidget* owner) : TFSeitenfenster(owner)
{
    // Must exist before the pages, which receive the pointer in their constructors and keep it.
    m_dienst = new TKundenRabatte(this);
    Seiten_Einrichten(QStringLiteral("TFKundenRabattgruppen"), QStringLiteral("Kunden-Rabattgruppen"), "pc_Seiten");
    resize(1000, 640);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Zuordnungen Kunden - Rabattgruppen"),
                               QStringLiteral("Hier ordnen Sie den Kunden ihre Rabattgruppen mit Gültigkeit und Rabatt "
                                              "zu. Rechnungen und die übrigen Belege gewähren einem Artikel der "
                                              "Rabattgruppe den Rabatt der Zuordnung des Kunden."),
                               60);
    // Position 0 puts the head above the tabs. If the layout is not a box layout, the head is
    // created but not inserted into it.
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()))
        haupt->insertWidget(0, ip_Kopf);
    setCaption(QStringLiteral("Kunden-Rabattgruppen"));

    // The flag true makes this the page of customers with their groups; false on the next line
    // gives the reverse view.
    Kundenseite = new TFRabattzuordnungSeite(true, m_dienst, this);
    Gruppenseite = new TFRabattzuordnungSeite(false, m_dienst, this);
    Seite_Hinzufuegen(Kundenseite, "ts_KundeRabattgruppe", QStringLiteral("Kunde-Rabattgruppe"));
    Seite_Hinzufuegen(Gruppenseite, "ts_RabattgruppeKunden", QStringLiteral("Rabattgruppe-Kunden"));
    // the pages' head panels are gone: the name is this window's head

    edt_Suchname = Kundenseite->edt_Suchname;
    // From here on the window's members are only second pointers to controls and data sets of the
    // pages. They can be set only after both pages are built, and a page that replaced one of its
    // objects would leave the copy here outdated.
    grd_KundenKR = Kundenseite->grd_Liste;
    grd_KundeRabattgruppen = Kundenseite->grd_Details;
    btn_Neu1 = Kundenseite->btn_ZuordnungNeu;
    btn_Loeschen1 = Kundenseite->btn_ZuordnungLoeschen;
    btn_Speichern1 = Kundenseite->btn_ZuordnungSpeichern;
    qry_KundenKR = Kundenseite->qry_Liste;
    dat_KundenKR = Kundenseite->ds_Liste;
    qry_KundeRabattgruppen = Kundenseite->mem_Details;
    dat_KundeRabattgruppen = Kundenseite->ds_Details;

    // The group page has the same set of members except a search field, so edt_Suchname refers to
    // the customer page alone.
    grd_Rabattgruppen = Gruppenseite->grd_Liste;
    grd_RabattgruppeKunden = Gruppenseite->grd_Details;
    btn_Neu2 = Gruppenseite->btn_ZuordnungNeu;
    btn_Loeschen2 = Gruppenseite->btn_ZuordnungLoeschen;
    btn_Speichern2 = Gruppenseite->btn_ZuordnungSpeichern;
    qry_Rabattgruppen = Gruppenseite->qry_Liste;
    dat_Rabattgruppen = Gruppenseite->ds_Liste;
    qry_RabattgruppeKunden = Gruppenseite->mem_Details;
    dat_RabattgruppeKunden = Gruppenseite->ds_Details;
}

TFKundenRabattgruppen::~TFKundenRabattgruppen() = default;

// Saves the customer page only; changes on the group page stay pending until its own method below
// is called.
bool TFKundenRabattgruppen::_Zuordnung_KundeRabattgruppe_Speichern()
{
    return Kundenseite->Zuordnungen_Speichern();
}

bool TFKundenRabattgruppen::_Zuordnung_RabattgruppeKunde_Speichern()
{
    return Gruppenseite->Zuordnungen_Speichern();
}
