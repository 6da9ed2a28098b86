// The documents of an order position.
#include "orders/seitenfenster/fauftragbelege.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/seitenfenster/seitenfenster.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::comp::TwowDBGridColumn;
using mv::comp::TwowDBGridDisplay;

// Lists the documents of one order position, colours their degree of completion and branches to
// the document or the article of the highlighted row. Loading is delayed: FormCreate() takes the
// position from the keys and sets m_bereit, doShow() starts the timer, and when it runs out the
// title is set and the list is loaded. Abfrage_Bilden() supplies the query for that and Geladen()
// colours the rows. AuftragNr and AufPos are read only at that moment, so an opener may set them
// directly as long as it does so before the timer runs out.
TFAuftragBelege::TFAuftragBelege(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAuftragBelege"), QStringLiteral("Übersicht über Belege"),
                     QStringLiteral("Übersicht über alle Belege zur Auftragsposition."));
    resize(1000, 480);
    ta_Liste->setObjectName(QStringLiteral("IBTransView"));
    qry_Liste->setObjectName(QStringLiteral("IBQBelege"));
    ds_Liste->setObjectName(QStringLiteral("datBelege"));
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Belege"));
    btn_Schliessen->setObjectName(QStringLiteral("btn_Abbrechen"));
    setCancelButton(btn_Schliessen);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // no filters: the title of the position's documents takes the filter row
    // (the list reads itself when shown and on F5)
    ip_Belege = benannt(new mv::comp::TInfoPanel(pnl_Filter), "ip_Belege");
    ip_Belege->SetTitle(QStringLiteral("Belege"));
    Filterleiste()->addWidget(ip_Belege, 1);
    // Only the button is hidden. Unlike the two export actions above, the refresh action itself is
    // not withdrawn.
    Filterleiste()->addWidget(btn_Aktualisieren);
    btn_Aktualisieren->hide();

    // Adds a column and puts it under a group heading; without a group the heading is empty. It
    // hands the column back so that a display setting can be chained to the call.
    const auto spalte = [this](const char* feld, const QString& titel, const QString& gruppe = QString()) {
        TwowDBGridColumn* c = Spalte(QLatin1String(feld), titel);
        c->SetGroupTitle(gruppe);
        return c;
    };
    const QString artikel = QStringLiteral("Artikel"), beleg = QStringLiteral("Beleg");
    spalte("BELEG_ARTIKELNR", QStringLiteral("Artikelnummer *"), artikel);
    // The description may hold RTF, whose control words would otherwise stand in the cell.
    spalte("BELEG_ARTIKELBEZ", QStringLiteral("Bezeichnung"), artikel)->ShowRTFAsPlain = true;
    spalte("BELEGBEZEICHNUNG", QStringLiteral("Art"), beleg);
    spalte("BELEGNR", QStringLiteral("Nummer *"), beleg);
    spalte("BELEG_POS", QStringLiteral("Pos."), beleg);
    // The handler changes the text handed in by reference for display; the order of the rows is
    // not touched, as it comes from the SQL text.
    spalte("BELEGDATUM", QStringLiteral("Datum"), beleg)->OnGetValue =
        [](TwowDBGridColumn&, const QString&, QString& wert) { wert = auftragseiten::_Datum_Kurz(wert); };
    spalte("BELEG_NAME", QStringLiteral("Name"));
    spalte("BELEG_TERMIN", QStringLiteral("Termin"))->OnGetValue =
        [](TwowDBGridColumn&, const QString&, QString& wert) { wert = auftragseiten::_Datum_Kurz(wert); };
    spalte("BELEG_BMENGE", QStringLiteral("Menge Soll"))->OnGetValue =
        [](TwowDBGridColumn&, const QString&, QString& wert) { wert = auftragseiten::_Menge_Text(wert); };
    spalte("BELEG_LMENGE", QStringLiteral("Menge Ist"));
    spalte("BELEG_ERLEDIGT", QStringLiteral("Erledigt"))->SetDisplayType(TwowDBGridDisplay::wowColumnCheckBox);
    // Hidden but needed: _Menue_Einstellen() and _Zum_Beleg() read the kind of document from the
    // grid under this name.
    spalte("BELEGART", QStringLiteral("Belegart"))->SetVisible(false);
    spalte("RFERTIGUNGSGRAD", QStringLiteral("Fert.grad"))->OnGetValue =
        [](TwowDBGridColumn&, const QString&, QString& wert) { wert = auftragseiten::_Fertigungsgrad_Text(wert); };
    grd_Liste->SetDataCache(true);

    // A single shot gives one load per showing. Starting it again while it runs begins the 300 ms
    // anew, so two showings in quick succession still load once.
    Timer = benannt(new QTimer(this), "Timer");
    Timer->setSingleShot(true);
    Timer->setInterval(300);
    connect(Timer, &QTimer::timeout, this, [this] { timerAbgelaufen(); });

    pmGrid = benannt(new QMenu(this), "pmGrid");
    Verzweigung = pmGrid->addMenu(QStringLiteral("Verzweigung"));
    Verzweigung->setObjectName(QStringLiteral("Verzweigung"));
    pmArtikel = Verzweigung->addAction(QStringLiteral("zum Artikel"));
    pmArtikel->setObjectName(QStringLiteral("pmArtikel"));
    pmBeleg = Verzweigung->addAction(QStringLiteral("zum Beleg"));
    pmBeleg->setObjectName(QStringLiteral("pmBeleg"));
    connect(pmArtikel, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Zum_Artikel(); }); });
    connect(pmBeleg, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Zum_Beleg(); }); });
    // The caption is worked out each time the menu opens, because the highlighted row may have
    // changed since the last time.
    connect(pmGrid, &QMenu::aboutToShow, this, [this] { _Menue_Einstellen(); });
    wowgrd_Belege->PopupMenu = pmGrid;
    // Only the two columns with a star in their title react, and they act on the highlighted row
    // just as the menu entries do.
    wowgrd_Belege->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("BELEGNR"))
            mv::vcl::guarded([this] { _Zum_Beleg(); });
        else if (spalte == QLatin1String("BELEG_ARTIKELNR"))
            mv::vcl::guarded([this] { _Zum_Artikel(); });
    };
}

TFAuftragBelege::~TFAuftragBelege() = default;

void TFAuftragBelege::FormCreate()
{
    // The base class runs before m_bereit is set, so a query it asks for while setting up is
    // refused by Abfrage_Bilden().
    TFListenfenster::FormCreate();
    m_bereit = true;
    // an opener through the form register hands the position in the keys
    const TFormularSchluessel vorgabe = _Formularschluessel(this);
    // Both parts of the key must be whole numbers or neither is taken. "4711" and "2" give order
    // 4711, position 2; "4711" with an empty second part leaves both fields as they were, so
    // values set directly by an opener survive.
    bool ok1 = false, ok2 = false;
    const int nr = vorgabe.Schluessel.trimmed().toInt(&ok1);
    const int pos = vorgabe.Schluessel_2.trimmed().toInt(&ok2);
    if (ok1 && ok2) {
        AuftragNr = nr;
        AufPos = pos;
    }
}

void TFAuftragBelege::doShow()
{
    TFListenfenster::doShow();
    Timer->start();
}

void TFAuftragBelege::timerAbgelaufen()
{
    Timer->stop();
    // The title is set here because the constructor does not know the numbers yet.
    ip_Belege->SetTitle(QStringLiteral("Belege zu Auftrag ") + QString::number(AuftragNr)
                        + QStringLiteral(", Position ") + QString::number(AufPos));
    mv::vcl::guarded([this] { _Belege_Laden(); });
}

// The timer is stopped before the base class takes the window down, so that no load can start in
// the middle of it.
void TFAuftragBelege::doDestroy()
{
    Timer->stop();
    TFListenfenster::doDestroy();
}

void TFAuftragBelege::_Belege_Laden()
{
    Aktualisieren();
}

// Returning false means that there is no query to run; this holds until FormCreate() has set
// m_bereit.
bool TFAuftragBelege::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!m_bereit)
        return false;
    // The outer joins on a condition that is true keep the position even when it has no documents.
    // Such a position gives one row with empty document fields, not an empty list, so the methods
    // below cannot rely on the row count alone. The degree of completion is fetched for each
    // document by its number and position.
    Sql = QStringList{QStringLiteral("Select distinct"),
                      QStringLiteral("  AGB.BELEGART, AGB.BELEGBEZEICHNUNG, AGB.BELEGNR, "),
                      QStringLiteral("AGB.BELEG_POS, AGB.BELEGDATUM,"),
                      QStringLiteral("  AGB.BELEG_ERLEDIGT, AGB.BELEG_BMENGE, AGB.BELEG_LMENGE, AGB.BELEG_NAME,"),
                      QStringLiteral("  AGB.BELEG_ARTIKELNR, BELEG_ARTIKELBEZ, "),
                      QStringLiteral("AGB.BELEG_TERMIN,"),
                      QStringLiteral("agf.RFERTIGUNGSGRAD"),
                      QString(),
                      QStringLiteral("From AUFPOS A"),
                      QStringLiteral("left outer join AUFPOS_GET_BELEGE(A.AUFTRAGNR, A.AUFPOS, :CBELEG_ART) "
                                     "AGB on (1=1)"),
                      QStringLiteral("left outer join AUFPOS_GET_FERTSTATUS(AGB.belegnr, AGB.beleg_pos) agf "
                                     "on (1 = 1)"),
                      QString(),
                      QStringLiteral("Where"),
                      QStringLiteral("  A.AUFTRAGNR = :IAUFTRAGNR AND"),
                      QStringLiteral("  A.AUFPOS = :IAUFPOS"),
                      QStringLiteral("Order by"),
                      QStringLiteral("  AGB.BELEGDATUM desc, AGB.BELEGNR, AGB.BELEG_POS")}
              .join(QLatin1Char('\n'));
    Werte.insert(QStringLiteral("IAUFTRAGNR"), AuftragNr);
    Werte.insert(QStringLiteral("IAUFPOS"), AufPos);
    Werte.insert(QStringLiteral("CBELEG_ART"), QStringLiteral("X"));
    return true;
}

void TFAuftragBelege::Geladen()
{
    _Belege_Faerben();
}

// The colours are set by row number, so they fit only the rows of the current load and have to be
// set again after each one. BeginUpdate() and EndUpdate() hold the redrawing until all rows are
// done and must stay paired.
void TFAuftragBelege::_Belege_Faerben()
{
    mv::comp::TwowDBGridDataLink& link = wowgrd_Belege->DataLink();
    wowgrd_Belege->BeginUpdate();
    for (int r = 0; r < link.RecordCount(); ++r) {
        const double grad = link.GetAsFloatByRecNo(r, QStringLiteral("RFERTIGUNGSGRAD"));
        // Rows with no progress keep the normal cell colour.
        if (grad > 0)
            auftragseiten::_Zelle_Faerben(*wowgrd_Belege, r, QStringLiteral("RFERTIGUNGSGRAD"),
                                          auftragseiten::_Belegfarbe(grad));
    }
    wowgrd_Belege->EndUpdate();
}

// The caption comes from the same lookup that _Zum_Beleg() uses to find the window, so the two
// agree. An empty list asks for kind 0.
void TFAuftragBelege::_Menue_Einstellen()
{
    const int art = wowgrd_Belege->Count() > 0 ? wowgrd_Belege->GetAsInteger(QStringLiteral("BELEGART")) : 0;
    pmBeleg->setText(auftragseiten::_Belegziel(art).Menuetext);
}

void TFAuftragBelege::_Zum_Beleg()
{
    if (wowgrd_Belege->Count() == 0)
        return;
    const auftragseiten::TBelegziel ziel =
        auftragseiten::_Belegziel(wowgrd_Belege->GetAsInteger(QStringLiteral("BELEGART")));
    // A kind of document without a window class opens nothing.
    if (ziel.Klasse.isEmpty())
        return;
    // The document number is the only key handed over; the position within the document is not
    // passed on. The new window gets no owner, so it is not tied to this one.
    _Formular_Oeffnen(ziel.Klasse, false, nullptr,
                      TFormularSchluessel(wowgrd_Belege->GetAsString(QStringLiteral("BELEGNR")).trimmed()));
}

void TFAuftragBelege::_Zum_Artikel()
{
    if (wowgrd_Belege->Count() == 0)
        return;
    const QString artikel = wowgrd_Belege->GetAsString(QStringLiteral("BELEG_ARTIKELNR")).trimmed();
    // The article can be blank although there is a row, for example for a position without
    // documents.
    if (artikel.isEmpty())
        return;
    _Formular_Oeffnen(QStringLiteral("TFArtikel"), false, nullptr, TFormularSchluessel(artikel));
}
