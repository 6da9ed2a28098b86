/*
 * Shows a supplier catalogue as a list and lets the user add, rename and delete its entries.
 * TFKatalogfenster holds the common flow: ask the user, call dataPflege, show the result, then
 * reload the list. The two subclasses supply the catalogue, the texts and the questions, and an
 * empty question means that none is asked. Reading runs through the list's own query and
 * transaction, while writing uses the service's, so a change appears in the grid after laden().
 */
#include "purchasing/lieferantenpflege/fkatalog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShowEvent>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

// Takes the widgets already built by the list window and gives them the catalogue's names; the
// grd_, qry_, ds_ and ta_ members are second pointers to the same objects, not new ones.
TFKatalogfenster::TFKatalogfenster(QWidget* owner, TKatalog Katalog, const QString& Klasse, const QString& Titel,
                                   const QString& Text, const QString& Spaltentitel)
    : TFListenfenster(owner), m_katalog(Katalog), m_titel(Titel)
{
    Liste_Einrichten(Klasse, Titel, Text);
    resize(600, 500);
    dataPflege = new T_dataLieferantenpflege(this);
    const bool kriterien = Katalog == TKatalog::Kriterien;
    // These names must match those in katalog() of the service, since the list reads the table
    // that the service writes.
    m_spalte = kriterien ? QStringLiteral("KRITERIUM") : QStringLiteral("ZERTIFIZIERUNG");
    m_tabelle = kriterien ? QStringLiteral("LIEFBEWERTKRIT") : QStringLiteral("ZERTIFIZIERUNGEN");
    Abfrage_Setzen(QStringLiteral("select NUMMER, %1 from %2").arg(m_spalte, m_tabelle));
    Schluessel_Setzen(m_tabelle, QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Laufende~Nummer"));
    Spalte(m_spalte, Spaltentitel);
    // the catalogue's own component names
    grd_Katalog = grd_Liste;
    grd_Katalog->setObjectName(kriterien ? QStringLiteral("dbGridKriterien") : QStringLiteral("grd_Zertifizierungen"));
    qry_Katalog = qry_Liste;
    qry_Katalog->setObjectName(QStringLiteral("qry_Katalog"));
    ds_Katalog = ds_Liste;
    ta_Lokal = ta_Liste;
    ta_Lokal->setObjectName(QStringLiteral("ta_Lokal"));
    btn_Bearbeiten = btn_Aendern;
    btn_Bearbeiten->setObjectName(QStringLiteral("btn_Bearbeiten"));
    btn_Bearbeiten->setText(QStringLiteral("Bearbeiten"));
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);
}

// Criteria are listed by number, certifications by name.
QString TFKatalogfenster::Reihenfolge() const
{
    return m_katalog == TKatalog::Kriterien ? QStringLiteral("order by NUMMER") : QStringLiteral("order by ZERTIFIZIERUNG");
}

void TFKatalogfenster::doShow()
{
    TFListenfenster::doShow();
    // Loads on the first showing only; a query that is already open keeps its rows and its
    // position.
    if (!qry_Katalog->active())
        Aktualisieren();
}

// Without a row there is nothing to edit or delete, so both buttons follow the state of the query.
void TFKatalogfenster::Geladen()
{
    const bool zeilen = qry_Katalog->active() && !qry_Katalog->isEmpty();
    btn_Bearbeiten->setEnabled(zeilen);
    btn_Loeschen->setEnabled(zeilen);
}

// Gives -1 when the query is closed or empty, so callers can test for a number above 0.
int TFKatalogfenster::Aktuelle_Nummer() const
{
    if (!qry_Katalog->active() || qry_Katalog->isEmpty())
        return -1;
    return qry_Katalog->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// Reloads, then puts the cursor back on the given entry, because the reload reads the rows afresh.
// With -1 no row is looked for.
void TFKatalogfenster::laden(int Nummer)
{
    Aktualisieren();
    if (Nummer > 0)
        grd_Katalog->Locate(QStringLiteral("NUMMER"), Nummer);
}

void TFKatalogfenster::Satz_Neu()
{
    QString name;
    // Cancelling and a blank name both end here, so the service is not called and the list is not
    // reloaded.
    if (!mv::vcl::inputQuery(m_titel, QStringLiteral("Bezeichnung:"), name) || name.trimmed().isEmpty())
        return;
    const TErgebnis<int> nummer = dataPflege->_Eintrag_Anlegen(m_katalog, name);
    _Ergebnis_Zeigen(nummer, m_tabelle + QStringLiteral("_Anlegen"));
    // A failed insert yields -1, which reloads the list without selecting an entry.
    laden(nummer.wertOder(-1));
}

// Runs in the order count, warning, input, write, so the user knows how far the change reaches
// before typing. Each refusal on the way leaves the entry untouched.
void TFKatalogfenster::Satz_Aendern(const QString& Schluessel)
{
    const int nr = Schluessel.toInt();
    if (nr <= 0)
        return;
    // a use count that fails asks nothing and keeps the entry as it is
    const TErgebnis<int> n = dataPflege->_Verwendungen(m_katalog, nr);
    if (!_Ergebnis_Zeigen(n, m_tabelle + QStringLiteral("_Verwendungen")))
        return;
    // An unused entry, or a catalogue whose Frage_Aendern() is empty, goes straight to the input.
    const QString frage = *n > 0 ? Frage_Aendern(*n) : QString();
    if (!frage.isEmpty() && mv::vcl::messageDlg(frage, mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // The suggested name comes from the query's current row while nr comes from Schluessel, so
    // both must mean the same entry.
    QString name = qry_Katalog->fieldByName(m_spalte).asString();
    if (!mv::vcl::inputQuery(m_titel, QStringLiteral("Bezeichnung:"), name) || name.trimmed().isEmpty())
        return;
    _Ergebnis_Zeigen(dataPflege->_Eintrag_Aendern(m_katalog, nr, name), m_tabelle + QStringLiteral("_Aendern"));
    laden(nr);
}

// Can ask twice: first the general question, then a warning with the count. A criterion with 3
// evaluations gets both, an unused one just the first.
void TFKatalogfenster::Satz_Loeschen(const QString& Schluessel)
{
    const int nr = Schluessel.toInt();
    if (nr <= 0)
        return;
    const QString immer = Frage_Loeschen_Immer();
    if (!immer.isEmpty() && mv::vcl::messageDlg(immer, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // a use count that fails keeps the entry
    const TErgebnis<int> n = dataPflege->_Verwendungen(m_katalog, nr);
    if (!_Ergebnis_Zeigen(n, m_tabelle + QStringLiteral("_Verwendungen")))
        return;
    if (*n > 0 && mv::vcl::messageDlg(Frage_Loeschen(*n), mv::vcl::MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dataPflege->_Eintrag_Loeschen(m_katalog, nr), m_tabelle + QStringLiteral("_Loeschen"));
    // The entry may be gone, so no row is looked for after the reload.
    laden(-1);
}

// --- the two catalogues ----------------------------------------------------------------------------

TFLiefBewertKrit::TFLiefBewertKrit(QWidget* owner)
    : TFKatalogfenster(owner, TKatalog::Kriterien, QStringLiteral("TFLiefBewertKrit"),
                       QStringLiteral("Kriterien für Lieferantenbewertung"),
                       QStringLiteral("Definieren Sie hier Kriterien, nach denen Lieferanten bewertet werden können. Diese "
                                      "Bewertungskriterien stehen Ihnen in der Lieferantenbewertung zur Auswahl bereit."),
                       QStringLiteral("Bewertungskriterium"))
{
    // the criteria window's own component names
    qry_Katalog->setObjectName(QStringLiteral("ibLiefbewertKrit"));
    // Object names are plain ASCII and read as Latin-1; the tooltips hold umlauts and must be read
    // as UTF-8.
    const std::pair<QPushButton*, std::pair<const char*, const char*>> knoepfe[] = {
        {btn_Neu, {"AdvGlowBtn_Neu", "Neues Kriterium anlegen"}},
        {btn_Bearbeiten, {"AdvGlowBearb", "Kriterium bearbeiten"}},
        {btn_Loeschen, {"btn_loeschen1", "Kriterium löschen"}},
        {btn_Schliessen, {"btn_close1", "Fenster schließen"}}};
    for (const auto& [knopf, name] : knoepfe) {
        knopf->setObjectName(QLatin1String(name.first));
        knopf->setToolTip(QString::fromUtf8(name.second));
    }
}

// Evaluations refer to the criterion by number, so a new name shows in the existing ones too; that
// is what this text warns of.
QString TFLiefBewertKrit::Frage_Aendern(int n) const
{
    return QString::number(n) + QStringLiteral(" Lieferantenbewertungen verwenden dieses Kriterium.\r\nWenn Sie dieses "
                                               "Kriterium ändern, wird in allen betreffenden\r\nLieferantenbewertungen diese "
                                               "Änderung ebenfalls sichtbar sein.\r\nMöchten Sie das Kriterium dennoch ändern?");
}

QString TFLiefBewertKrit::Frage_Loeschen(int n) const
{
    return QString::number(n) + QStringLiteral(" Lieferantenbewertungen verwenden dieses Kriterium.\r\nWenn Sie dieses "
                                               "Kriterium löschen, werden die betreffenden\r\nLieferantenbewertungen ebenfalls "
                                               "gelöscht.\r\nMöchten Sie das Kriterium dennoch löschen?");
}

// Being non-empty, this makes Satz_Loeschen() ask even for a criterion without uses.
QString TFLiefBewertKrit::Frage_Loeschen_Immer() const
{
    return QStringLiteral("Ausgewähltes Kriterium wirklich löschen?");
}

// Frage_Loeschen_Immer() is left empty here, so Satz_Loeschen() asks about certifications only
// when suppliers hold them.
TFZertifizierungen::TFZertifizierungen(QWidget* owner)
    : TFKatalogfenster(owner, TKatalog::Zertifizierungen, QStringLiteral("TFZertifizierungen"),
                       QStringLiteral("Lieferanten-Zertifizierungen"),
                       QStringLiteral("Verwaltung der im System efassten Lieferanten-Zertifizierungen. Sie können neue "
                                      "Zertifizierungen erfassen oder bestehende Zertifizierungen bearbeiten oder löschen."),
                       QStringLiteral("Zertifizierung"))
{
    // Runs after the base constructor and so replaces the names given there.
    qry_Katalog->setObjectName(QStringLiteral("qryZertifizierungen"));
    ta_Lokal->setObjectName(QStringLiteral("TransactionView"));
}

QString TFZertifizierungen::Frage_Loeschen(int n) const
{
    return QStringLiteral("In ") + QString::number(n)
           + QStringLiteral(" Lieferanten wird dieses Zertifikat verwendet.\r\nWenn Sie das Zertifikat löschen, werden die "
                            "betreffenden\r\nZertifikate in den Lieferanten auch gelöscht!\r\nWollen Sie das Zertifikat "
                            "dennoch löschen?");
}
