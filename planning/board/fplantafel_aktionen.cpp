// TFPlantafel: the planning actions: clicks and drags on bars, taking
// operations onto the chart, shifting, a common start, the planned flag,
// releasing the plan and removing bars.
#include <QCheckBox>
#include <QApplication>
#include <QMouseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "components/gantt/gantt.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "planning/board/fplantafel.h"
#include "planning/board/plandialoge.h"
#include "planning/board/plantafelliste.h"
#include "planning/board/plantafelmodule.h"
#include "planning/daten/mvexport.h"
#include "planning/daten/planglobal.h"
#include "platform/vcl/messages.h"

using mv::db::MemoryDataSet;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The fields that kopieren carries from one table to the other, so both MemTbl_Plandaten and
// MemTbl_AGGeplant need each of them. GEAENDERT is not listed because kopieren sets it itself. A
// field added to the tables but not here is lost when an operation is planned or taken off the
// chart, since the source row is deleted after the copy.
const char* const kAktionFelder[] = {"KOSTRESNR", "ARBGANG", "ERLEDIGT", "TEILEID", "STARTTERMIN", "TERMIN", "RUESTZEIT",
                                     "FERTZEIT", "KOSTENSTNR", "KOSTBEZ", "FERTPLANRELEVANT", "AUFTRAGNR", "AUFTRAGPOS",
                                     "PRIORITAET", "EINGEPLANT", "SOLLMENGE", "ISTRUESTZEIT", "ISTFERTZEIT", "ISTMENGE",
                                     "VERZUG_MINUTEN_STUECK", "VERZUG_MINUTEN_GESAMT", "VERZUG_PROZENT", "VERZUGSSTUFE",
                                     "KOSTENSTNR_ARBEITSPLAN", "BEGONNEN", "SORTIERUNG", "ERLEDIGT_DATUM",
                                     "TEILEBEZEICHNUNG", "TEILENUMMER", "IN_FERTIGUNG"};

// Shown wherever a bar is to be changed but Zeile_Von finds no row for it in MemTbl_AGGeplant.
const QString kAktionZeileFehlt =
    QStringLiteral("Fehler beim Ändern des Arbeitsganges in der Plantafel:\r\nArbeitsgang nicht gefunden.");

// the table on the operation marked in the list of those not planned
// (whatever row the table stands on); false when there is none
bool markierteZeileWaehlen(TFPlantafel& f)
{
    // The list can be sorted by a header click, so its row number says nothing about the position
    // in the table. The way from one to the other goes through the operation's number, KOSTRESNR.
    const int zeile = f.dbg_ArbeitsgaengeNV->currentIndex().row();
    // With no current row in the list the table keeps its position, and that row is the one
    // planned.
    if (zeile < 0)
        return f.MemTbl_Plandaten.recordCount() > 0;
    return f.MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), f.m_listeNV->Nummer(zeile));
}

// Writes the given fields into the row the table stands on and sets GEAENDERT with them. The
// caller has to put the table on the right row first, with Zeile_Von or locate; nothing here
// checks it.
void aktionZeileAendern(MemoryDataSet& t, std::initializer_list<std::pair<const char*, QVariant>> werte)
{
    t.edit();
    for (const auto& [feld, wert] : werte)
        t.fieldByName(QLatin1String(feld)).setValue(wert);
    t.fieldByName(QStringLiteral("GEAENDERT")).setValue(true);
    t.post();
}

} // namespace

// Builds the action panels and connects their buttons. The handlers hold no logic beyond reading
// the shift settings and looping over the marked bars; the work is done in the methods they call.
// The returned widget belongs to the form through its parent.
QWidget* TFPlantafel::aktionenBauen()
{
    using fensterbau::knopfInZeile;
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("pnl_Aktionen"));
    // two rows, so that the panels fit a small screen's width
    auto* zeilen = new QVBoxLayout(p);
    zeilen->setContentsMargins(0, 0, 0, 0);
    zeilen->setSpacing(2);
    QHBoxLayout* zeile = nullptr;
    // Adds a titled group box to the current row and returns it with its layout. The first call
    // has no row yet and creates one; later calls stay in that row unless neueZeile is set, as for
    // pnl_EinAusplanen, which begins the second row. Each box is also kept in m_aktionsPanels.
    const auto panel = [&](const char* name, const QString& titel, bool neueZeile = false) {
        if (!zeile || neueZeile) {
            zeile = new QHBoxLayout;
            zeilen->addLayout(zeile);
        }
        auto* g = new QGroupBox(titel, p);
        g->setObjectName(QLatin1String(name));
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        zeile->addWidget(g);
        m_aktionsPanels << g;
        return std::pair{g, l};
    };
    auto [einplanen, el] = panel("pnl_Einplanen", QStringLiteral("Einplanen"));
    btn_AGEinplanOptionen = knopfInZeile(einplanen, el, "btn_AGEinplanOptionen", QStringLiteral("Optionen"),
                                         QStringLiteral("Einplanoptionen für diesen Arbeitsgang auswählen"));
    btn_AGUebernehmenVorMarkiertenAG = knopfInZeile(einplanen, el, "btn_AGUebernehmenVorMarkiertenAG", QStringLiteral("Vor"),
                                                    QStringLiteral("Dieser Arbeitsgang vor markierten Arbeitsgang in Plantafel setzen"));
    btn_AGUebernehmenNachMarkiertenAG = knopfInZeile(einplanen, el, "btn_AGUebernehmenNachMarkiertenAG", QStringLiteral("Nach"),
                                                     QStringLiteral("Diesen Arbeitsgang nach markierten Arbeitsgang in Plantafel setzen"));
    btn_AGGleicherStartMarkierterAG = knopfInZeile(einplanen, el, "btn_AGGleicherStartMarkierterAG", QStringLiteral("Start"),
                                                   QStringLiteral("Start dieser Arbeitsgang = Start markierter Arbeitsgang in Plantafel"));
    btn_AGGleichesEndeMarkierterAG = knopfInZeile(einplanen, el, "btn_AGGleichesEndeMarkierterAG", QStringLiteral("Ende"),
                                                  QStringLiteral("Ende dieser Arbeitsgang = Ende markierter Arbeitsgang in Plantafel"));
    btn_AGStartFertigenMarkierterAGEndeFertigen =
        knopfInZeile(einplanen, el, "btn_AGStartFertigenMarkierterAGEndeFertigen", QStringLiteral("F→F"),
                     QStringLiteral("Start Fertigen dieser Arbeitsgang = Ende Fertigen markierter Arbeitsgang in Plantafel"));
    btn_AGStartRuestenMarkierterAGStartFertigen =
        knopfInZeile(einplanen, el, "btn_AGStartRuestenMarkierterAGStartFertigen", QStringLiteral("R→F"),
                     QStringLiteral("Start Rüsten dieser Arbeitsgang = Start Fertigen markierter Arbeitsgang in Plantafel"));
    // Read when an operation is taken over by a relative button or by dragging it from the list.
    // Einplanoptionen takes the flag from its own dialog instead.
    chbx_AGEingeplantSetzen = new QCheckBox(QStringLiteral("Sofort als 'eingeplant' kennzeichnen"), einplanen);
    chbx_AGEingeplantSetzen->setObjectName(QStringLiteral("chbx_AGEingeplantSetzen"));
    // Decides whether _Relativ_Einplanen scrolls to the new bar. A drag from the list passes
    // false, since the drop point is in view already.
    chbx_EinplanTerminAGZoomen = new QCheckBox(QStringLiteral("Plantafelausschnitt anpassen"), einplanen);
    chbx_EinplanTerminAGZoomen->setObjectName(QStringLiteral("chbx_EinplanTerminAGZoomen"));
    auto* haken = new QVBoxLayout;
    haken->setSpacing(0);
    haken->addWidget(chbx_AGEingeplantSetzen);
    haken->addWidget(chbx_EinplanTerminAGZoomen);
    el->addLayout(haken);

    auto [terminieren, tl] = panel("pnl_Terminieren", QStringLiteral("Terminieren"));
    btn_AGStartPufferFrueher = knopfInZeile(terminieren, tl, "btn_AGStartPufferFrueher", QStringLiteral("<<"));
    btn_AGStartPufferSpaeter = knopfInZeile(terminieren, tl, "btn_AGStartPufferSpaeter", QStringLiteral(">>"));
    btn_SetTerminAGs = knopfInZeile(terminieren, tl, "btn_SetTerminAGs", QStringLiteral("Termin"),
                                    QStringLiteral("Starttermin für markierte Arbeitsgänge über Terminauswahldialog neu setzen"));
    auto [aus, al] = panel("pnl_EinAusplanen", QStringLiteral("Ein-/Ausplanen"), true);
    btn_AlleMarkiertenAGEinplanen =
        knopfInZeile(aus, al, "btn_AlleMarkiertenAGEinplanen", QStringLiteral("Einplanen"),
                     QStringLiteral("Alle markierten Arbeitsgänge einplanen ('Eingeplant'-Kennzeichen setzen)"));
    btn_AlleMarkiertenAGAusplanen =
        knopfInZeile(aus, al, "btn_AlleMarkiertenAGAusplanen", QStringLiteral("Ausplanen"),
                     QStringLiteral("Alle markierten Arbeitsgänge ausplanen ('Eingeplant'-Kennzeichen aufheben)"));
    auto [freigabe, fl] = panel("pnl_FreigabePlanung", QStringLiteral("Freigabe Planung"));
    btn_FreigabePlanung = knopfInZeile(
        freigabe, fl, "btn_FreigabePlanung", QStringLiteral("Freigeben"),
        QStringLiteral("Alle Arbeitsgänge freigeben (Alle Arbeitsgänge werden als 'nicht eingeplant' gekennzeichnet)."));
    btn_FreigabePlanungAufheben = knopfInZeile(
        freigabe, fl, "btn_FreigabePlanungAufheben", QStringLiteral("Aufheben"),
        QStringLiteral("Freigabe aller Arbeitsgänge aufheben (Arbeitsgänge werden als 'eingeplant' gekennzeichnet)."));
    // The two release buttons take turns: Freigabe enables one and disables the other, and lifting
    // a release makes sense only after one was given.
    btn_FreigabePlanungAufheben->setEnabled(false);
    auto [entfernen, rl] = panel("pnl_Entfernen", QStringLiteral("Entfernen"));
    btn_MarkiertenAGEntfernen = knopfInZeile(entfernen, rl, "btn_MarkiertenAGEntfernen", QStringLiteral("Entfernen"),
                                             QStringLiteral("Markierten Atbeitsgang entfernen"));
    btn_AlleMarkiertenAGEntfernen = knopfInZeile(entfernen, rl, "btn_AlleMarkiertenAGEntfernen", QStringLiteral("Alle"),
                                                 QStringLiteral("Alle markierten Arbeitsgänge entfernen"));

    connect(btn_AGEinplanOptionen, &QPushButton::clicked, this, [this] { Einplanoptionen(); });
    // One handler serves the six relative buttons; they differ just in the reference passed to
    // _Relativ_Einplanen. A further kind of reference needs an entry here and a case in
    // Plantafel_Relativer_Start.
    const std::pair<QPushButton*, PlantafelBezug> relativ[] = {
        {btn_AGUebernehmenVorMarkiertenAG, PlantafelBezug::Vor},
        {btn_AGUebernehmenNachMarkiertenAG, PlantafelBezug::Nach},
        {btn_AGGleicherStartMarkierterAG, PlantafelBezug::GleicherStart},
        {btn_AGGleichesEndeMarkierterAG, PlantafelBezug::GleichesEnde},
        {btn_AGStartFertigenMarkierterAGEndeFertigen, PlantafelBezug::FertigenNachFertigen},
        {btn_AGStartRuestenMarkierterAGStartFertigen, PlantafelBezug::RuestenBeiFertigen}};
    // The loop variable is a structured binding, so bezug is copied into the lambda by an init
    // capture; a reference would be dangling by the time of the click.
    for (const auto& [b, bezug] : relativ)
        connect(b, &QPushButton::clicked, this, [this, bezug = bezug] { _Relativ_Einplanen(bezug); });
    connect(btn_AGStartPufferFrueher, &QPushButton::clicked, this, [this] {
        // Read at the click, so a changed setting counts from the next one. With a value of 15
        // each marked bar gets -15 minutes here and +15 from the button for later; bars flagged as
        // planned are passed over in _Verschieben.
        const int m = m_einstellungen->Wert(QStringLiteral("PufferFrueher")).toInt();
        for (TGanttKnoten* k : MarkierteKnoten)
            _Verschieben(k, -m);
    });
    connect(btn_AGStartPufferSpaeter, &QPushButton::clicked, this, [this] {
        const int m = m_einstellungen->Wert(QStringLiteral("PufferSpaeter")).toInt();
        for (TGanttKnoten* k : MarkierteKnoten)
            _Verschieben(k, m);
    });
    connect(btn_SetTerminAGs, &QPushButton::clicked, this, [this] { Gemeinsamer_Start(); });
    connect(btn_AlleMarkiertenAGEinplanen, &QPushButton::clicked, this, [this] { Alle_Markierten_Einplanen(true); });
    connect(btn_AlleMarkiertenAGAusplanen, &QPushButton::clicked, this, [this] { Alle_Markierten_Einplanen(false); });
    connect(btn_FreigabePlanung, &QPushButton::clicked, this, [this] { Freigabe(true); });
    connect(btn_FreigabePlanungAufheben, &QPushButton::clicked, this, [this] { Freigabe(false); });
    connect(btn_MarkiertenAGEntfernen, &QPushButton::clicked, this, [this] { Markierten_Entfernen(); });
    connect(btn_AlleMarkiertenAGEntfernen, &QPushButton::clicked, this, [this] { Alle_Markierten_Entfernen(); });
    return p;
}

// Takes over the chart's marking once it is complete. The group actions work on this list and not
// on AktuellerKnoten, which is the single bar clicked last.
void TFPlantafel::markierungGeaendert()
{
    MarkierteKnoten = vcg_Plantafel->Auswahl(2);
}

// --- the chart's events (set up with the chart) ------------------------------------------------------

void TFPlantafel::kopieren(MemoryDataSet& Quelle, MemoryDataSet& Ziel)
{
    // Appends a copy of the source's current row to the target and marks it as changed. A failing
    // field assignment leaves the target in the middle of the insert, which is why the callers
    // catch the exception and cancel. The source row stays; deleting it is the caller's part.
    Ziel.append();
    for (const char* f : kAktionFelder)
        Ziel.fieldByName(QLatin1String(f)).setValue(Quelle.fieldByName(QLatin1String(f)).value());
    Ziel.fieldByName(QStringLiteral("GEAENDERT")).setValue(true);
    Ziel.post();
}

// Takes the current row of MemTbl_Plandaten onto the chart at Start. The order is copy, bar, row
// values, and deletion from the unplanned table last, so a failed copy leaves the operation in the
// list. Callers must have put the table on the wanted row.
void TFPlantafel::_Einplanen(bool Eingeplant, bool Scrollen, const QDateTime& Start)
{
    if (MemTbl_Plandaten.recordCount() == 0)
        return;
    // Remembered before anything moves the tables; both the new row and the old one are found
    // again by this number.
    const int nr = MemTbl_Plandaten.fieldByName(QStringLiteral("KOSTRESNR")).asInteger();
    try {
        kopieren(MemTbl_Plandaten, MemTbl_AGGeplant);
    } catch (const std::exception& e) {
        // Ends the half-finished insert, so that the table is back in browse state for the next
        // attempt.
        if (MemTbl_AGGeplant.state() != mv::db::DataSetState::Browse)
            MemTbl_AGGeplant.cancel();
        messageDlg(QStringLiteral("Fehler beim Einplanen des Arbeitsganges: Kopieren fehlgeschlagen.\r\n") +
                       QString::fromUtf8(e.what()) + QStringLiteral("\r\nBitte erneut versuchen."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // Puts the planned table on the copied row, because aktionZeileAendern further down writes to
    // whatever row is current.
    if (!MemTbl_AGGeplant.locate(QStringLiteral("KOSTRESNR"), nr)) {
        messageDlg(QStringLiteral("Fehler beim Einplanen des Arbeitsganges.\r\nArbeitsgang nicht gefunden."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    const QStringList ids = vcg_Plantafel->Datentabelle_Ids();
    // One more than the last id in the chart's data table, so a last id of 17 gives 18. An empty
    // chart begins with 2.
    const int knotenNr = ids.isEmpty() ? 2 : ids.last().toInt() + 1;
    TGanttKnoten* k = _Knoten_Erzeugen(knotenNr, Start);
    // The copy brought along the start and flag the operation had while unplanned; here the row
    // gets the chosen ones, so that it agrees with the bar.
    aktionZeileAendern(MemTbl_AGGeplant, {{"STARTTERMIN", Start}, {"EINGEPLANT", _Plan_JN_Aus_Bool(Eingeplant)}});
    // A bar's field is set first and then applied to the chart; _Eingeplant_Setzen and
    // Detaildialog do it in the same two steps.
    if (Eingeplant) {
        k->FeldSetzen(PlantafelFeld::Eingeplant, QStringLiteral("J"));
        vcg_Plantafel->Knoten_Anwenden(k);
    }
    vcg_Plantafel->Interaktion_Setzen(k, 3);
    // The unplanned row goes once bar and planned row exist. Its position is looked up again by
    // number rather than relied on after the calls in between.
    if (MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), nr))
        MemTbl_Plandaten.deleteRecord();
    Liste_Zeigen();
    // The limits themselves still count as inside. With a period beginning on 10 March, a start on
    // 5 March moves Projektstart to 4 March; with an end on 31 March, a start on 2 April moves
    // Projektende to 5 April.
    if (Start < Projektstart || Start > Projektende) {
        messageDlg(QStringLiteral("Der für den soeben eingeplanten Arbeitsgang gewählte Starttermin\r\nliegt außerhalb des "
                                  "eingestellten Projektzeitraumes.\r\nDer Projektzeitraum wird entsprechend angepasst."),
                   MsgType::Information, mv::vcl::mbOK);
        if (Start < Projektstart)
            Projektstart = Start.addDays(-1);
        if (Start > Projektende)
            Projektende = Start.addDays(3);
        periodeFolgen();
    }
    // Comes after the period was adapted, since a start outside the old period would not be on the
    // time axis yet.
    if (Scrollen) {
        vcg_Plantafel->Scrollen_Zu(Start);
        vcg_Plantafel->Knoten_Zeigen(k);
    }
    AenderungenOffen = true;
}

// Plans the operation chosen in the list relative to the bar clicked last. Both must be there: the
// bar gives start, duration and setup time, the row gives its own setup and production time, and
// Plantafel_Relativer_Start works out the start from them.
void TFPlantafel::_Relativ_Einplanen(PlantafelBezug Bezug)
{
    if (!AktuellerKnoten) {
        messageDlg(QStringLiteral("Bitte wählen Sie zuerst einen Arbeitsgang in der Plantafel."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // markierteZeileWaehlen also moves the table, and the times read below as well as _Einplanen
    // depend on that row.
    if (MemTbl_Plandaten.recordCount() == 0 || !markierteZeileWaehlen(*this)) {
        messageDlg(QStringLiteral("Es stehen keine Arbeitsgänge zum Einplanen zur Verfügung."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // A time of 0 is replaced by the minimum run time from the settings, so with a RUESTZEIT of 0
    // and MinLaufzeitRuesten of 5 the calculation uses 5. This affects only the start; the row
    // keeps its 0.
    const auto minimum = [this](const char* feld, const char* vorgabe) {
        const double w = MemTbl_Plandaten.fieldByName(QLatin1String(feld)).asDouble();
        return w == 0 ? m_einstellungen->Wert(QLatin1String(vorgabe)).toDouble() : w;
    };
    const QDateTime start = Plantafel_Relativer_Start(
        Bezug, Plantafel_Datum_Lesen(AktuellerKnoten->Feld(PlantafelFeld::Start)),
        AktuellerKnoten->Feld(PlantafelFeld::Dauer).toDouble(), AktuellerKnoten->Feld(PlantafelFeld::RZeit).toDouble(),
        minimum("RUESTZEIT", "MinLaufzeitRuesten"), minimum("FERTZEIT", "MinLaufzeitFertigen"));
    _Einplanen(chbx_AGEingeplantSetzen->isChecked(), chbx_EinplanTerminAGZoomen->isChecked(), start);
}

// Shifts one bar by signed minutes, a negative value meaning earlier. Bars flagged as planned are
// fixed and are skipped without a message, so a mixed marking moves just its free bars.
void TFPlantafel::_Verschieben(TGanttKnoten* K, int Minuten)
{
    if (!K || K->Feld(PlantafelFeld::Eingeplant) == QLatin1String("J"))
        return;
    // a bar without its row stays as it is: the row is what gets saved
    if (!Zeile_Von(K)) {
        messageDlg(kAktionZeileFehlt, MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // The new start is counted from the bar's own field, not from the row.
    const QDateTime neu = _Plan_Minuten_Addieren(Minuten, Plantafel_Datum_Lesen(K->Feld(PlantafelFeld::Start)));
    vcg_Plantafel->Verschieben(K, neu, -1);
}

// Sets or clears the planned flag on the bar and in its row together, so that what is shown and
// what is saved agree. A bar that has the wanted flag already is left alone and does not count as
// a change.
void TFPlantafel::_Eingeplant_Setzen(TGanttKnoten* K, bool Eingeplant)
{
    const QString flagge = _Plan_JN_Aus_Bool(Eingeplant);
    if (!K || K->Feld(PlantafelFeld::Eingeplant) == flagge)
        return;
    // Besides checking that the row exists, Zeile_Von puts MemTbl_AGGeplant on it for the write
    // below. The check stands before the bar is touched, so a missing row leaves both as they
    // were.
    if (!Zeile_Von(K)) {
        messageDlg(kAktionZeileFehlt, MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    K->FeldSetzen(PlantafelFeld::Eingeplant, flagge);
    vcg_Plantafel->Knoten_Anwenden(K);
    aktionZeileAendern(MemTbl_AGGeplant, {{"EINGEPLANT", flagge}});
    AenderungenOffen = true;
}

void TFPlantafel::Alle_Markierten_Einplanen(bool Eingeplant)
{
    if (MarkierteKnoten.isEmpty()) {
        messageDlg(QStringLiteral("Bitte wählen Sie mindestens einen Arbeitsgang zum Einplanen aus."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    for (TGanttKnoten* k : MarkierteKnoten)
        _Eingeplant_Setzen(k, Eingeplant);
}

// Releasing clears the planned flag, lifting the release sets it. The state before a release is
// not remembered: if three of ten selected bars were planned, lifting it flags all ten.
void TFPlantafel::Freigabe(bool Freigeben)
{
    if (Freigeben &&
        messageDlg(QStringLiteral("Achtung: Es werden alle als 'eingeplant' gekennzeichnetenArbeitsgänge freigegeben.\r\n"
                                  "Nach Abschluss der Operation werden alle Arbeitsgänge - ungeachtet des vorigen\r\n"
                                  "Einplanungszustandes - als 'eingeplant' gekennzeichnet.\r\n\r\nBitte verwenden Sie "
                                  "Planungsfreigabe mit Bedacht!\r\n\r\nKlicken Sie auf 'OK', um den Vorgang fortzusetzen."),
                   MsgType::Confirmation, mv::vcl::mbOKCancel) != mv::vcl::mrOk)
        return;
    // The selection replaces the user's marking and stays in MarkierteKnoten afterwards, so the
    // group buttons work on these bars until the marking changes.
    MarkierteKnoten = vcg_Plantafel->Auswahl(0);
    for (TGanttKnoten* k : MarkierteKnoten)
        _Eingeplant_Setzen(k, !Freigeben);
    btn_FreigabePlanung->setEnabled(!Freigeben);
    btn_FreigabePlanungAufheben->setEnabled(Freigeben);
}

// The way back from _Einplanen: the row is copied to the unplanned table, logged if wanted, and
// then row and bar are deleted. Bars flagged as planned stay without a message. The list is not
// refreshed here; the callers do that once at the end.
void TFPlantafel::_Entfernen(TGanttKnoten* K)
{
    if (!K || K->Feld(PlantafelFeld::Eingeplant) == QLatin1String("J"))
        return;
    if (!Zeile_Von(K)) {
        messageDlg(QStringLiteral("Fehler beim Entfernen des Arbeitsganges aus der Plantafel:\r\nArbeitsgang nicht gefunden."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    const int nr = MemTbl_AGGeplant.fieldByName(QStringLiteral("KOSTRESNR")).asInteger();
    try {
        kopieren(MemTbl_AGGeplant, MemTbl_Plandaten);
    } catch (const std::exception& e) {
        // As in _Einplanen, the broken insert is cancelled. The bar and its planned row are still
        // untouched at this point.
        if (MemTbl_Plandaten.state() != mv::db::DataSetState::Browse)
            MemTbl_Plandaten.cancel();
        messageDlg(QStringLiteral("Fehler beim Entfernen des Arbeitsganges aus der Plantafel: Kopieren fehlgeschlagen.\r\n") +
                       QString::fromUtf8(e.what()) + QStringLiteral("\r\nBitte erneut versuchen."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // The log entry is given the table itself, so it has to be written while the row still exists.
    if (m_export && m_einstellungen->Wert(QStringLiteral("ProtokollAGGeloescht")).toBool())
        m_export->_Protokoll_Eintragen(MemTbl_AGGeplant, nr, m_anwender);
    if (MemTbl_AGGeplant.locate(QStringLiteral("KOSTRESNR"), nr))
        MemTbl_AGGeplant.deleteRecord();
    // The form drops its own pointers before the bar is deleted; otherwise later clicks on the
    // action buttons would work on a bar that is gone.
    if (AktuellerKnoten == K)
        AktuellerKnoten = nullptr;
    MarkierteKnoten.removeAll(K);
    vcg_Plantafel->Knoten_Loeschen(K);
    // Removing the last bar of a group would otherwise leave its empty row on the chart.
    vcg_Plantafel->Leere_Gruppen_Entfernen();
    AenderungenOffen = true;
}

void TFPlantafel::Markierten_Entfernen()
{
    if (!AktuellerKnoten) {
        messageDlg(QStringLiteral("Bitte wählen Sie einen Arbeitsgang zum Entfernen aus."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Asked once, so that emptying the log, collecting entries and sending it belong together. The
    // log is emptied first, or entries of an earlier removal would be sent again.
    const bool protokoll = m_export && m_einstellungen->Wert(QStringLiteral("ProtokollAGGeloescht")).toBool();
    if (protokoll)
        m_export->_Protokoll_Leeren();
    _Entfernen(AktuellerKnoten);
    if (protokoll)
        _Ergebnis_Zeigen(m_export->_Protokoll_Senden(), QStringLiteral("TFPlantafel.btn_MarkiertenAGEntfernenClick"));
    Liste_Zeigen();
}

void TFPlantafel::Alle_Markierten_Entfernen()
{
    if (MarkierteKnoten.isEmpty()) {
        messageDlg(QStringLiteral("Bitte wählen Sie mindestens einen Arbeitsgang aus."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const bool protokoll = m_export && m_einstellungen->Wert(QStringLiteral("ProtokollAGGeloescht")).toBool();
    if (protokoll)
        m_export->_Protokoll_Leeren();
    // Runs over a copy of the list, because _Entfernen takes each removed bar out of
    // MarkierteKnoten, which would upset a loop over the list itself. Bars that could not be
    // removed stay marked.
    for (TGanttKnoten* k : QList<TGanttKnoten*>(MarkierteKnoten))
        _Entfernen(k);
    if (protokoll)
        _Ergebnis_Zeigen(m_export->_Protokoll_Senden(), QStringLiteral("TFPlantafel.btn_AlleMarkiertenAGEntfernenClick"));
    Liste_Zeigen();
}

void TFPlantafel::Gemeinsamer_Start()
{
    // Collects the marked bars that may be moved as lines of start and bar text, for example
    // "03.04.2025 07:30=4711", from which the dialog lets the user choose a date. With nothing but
    // planned bars marked there is nothing to ask.
    QStringList zeilen;
    for (TGanttKnoten* k : MarkierteKnoten)
        if (k->Feld(PlantafelFeld::Eingeplant) != QLatin1String("J"))
            zeilen << Plantafel_Datum_Lesen(k->Feld(PlantafelFeld::Start)).toString(QStringLiteral("dd.MM.yyyy hh:mm")) +
                          QLatin1Char('=') + k->Feld(PlantafelFeld::NodeText);
    if (zeilen.isEmpty())
        return;
    auto* d = mv::vcl::createForm<TFTerminWahlAG>(this);
    d->Zeilen_Setzen(zeilen);
    d->showModal();
    // Has to be read before the dialog is freed. An invalid date means that none was chosen, and
    // nothing is changed.
    const QDateTime datum = d->Ergebnis();
    d->free();
    if (!datum.isValid())
        return;
    AenderungenOffen = true;
    for (TGanttKnoten* k : MarkierteKnoten)
        if (k->Feld(PlantafelFeld::Eingeplant) != QLatin1String("J")) {
            if (!Zeile_Von(k)) {
                messageDlg(kAktionZeileFehlt, MsgType::Warning, mv::vcl::mbOK);
                continue;
            }
            vcg_Plantafel->Verschieben(k, datum, -1);
        }
}

// Plans the operation chosen in the list with start, flag and scrolling taken from a dialog. It
// needs no bar on the chart, unlike the relative buttons, so it also works on an empty one.
void TFPlantafel::Einplanoptionen()
{
    if (MemTbl_Plandaten.recordCount() == 0 || !markierteZeileWaehlen(*this)) {
        messageDlg(QStringLiteral("Es stehen keine Arbeitsgänge zum Einplanen zur Verfügung."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    auto* d = mv::vcl::createForm<TFAGEinplanen>(this);
    const auto& f = [this](const char* n) -> const mv::db::Field& { return MemTbl_Plandaten.fieldByName(QLatin1String(n)); };
    // A missing start is passed as an invalid date, so that the dialog can tell it from a real
    // one.
    d->Werte_Setzen(f("KOSTRESNR").asString(), f("TEILEBEZEICHNUNG").asString(), f("TEILENUMMER").asString(),
                    f("STARTTERMIN").isNull() ? QDateTime() : f("STARTTERMIN").asDateTime());
    d->showModal();
    const bool abgebrochen = d->Abgebrochen();
    const bool eingeplant = d->Eingeplant(), scrollen = d->Scrollen();
    const QDateTime start = d->Start();
    d->free();
    if (!abgebrochen)
        _Einplanen(eingeplant, scrollen, start);
}

// Shows a bar's details and takes back the planned flag, the single value written from the dialog.
// In read-only mode the same dialog opens locked and its result is ignored. A bar without a row
// opens no dialog.
void TFPlantafel::Detaildialog(TGanttKnoten* K)
{
    if (!Zeile_Von(K))
        return;
    const auto f = [this](const char* n) -> const mv::db::Field& { return MemTbl_AGGeplant.fieldByName(QLatin1String(n)); };
    TKnotenWerte w;
    const QString arbgang = f("ARBGANG").asString().trimmed();
    // Gives "4711 [20]" for number 4711 and operation 20, and plain "4711" when the operation is
    // blank. The cost centre below is put together in the same way.
    w.Titel = f("KOSTRESNR").asString() + (arbgang.isEmpty() ? QString() : QStringLiteral(" [") + arbgang + QLatin1Char(']'));
    const QString kostbez = f("KOSTBEZ").asString();
    w.Kostenstelle = f("KOSTENSTNR").asString() + (kostbez.isEmpty() ? QString() : QStringLiteral(" [") + kostbez + QLatin1Char(']'));
    w.Auftrag = f("AUFTRAGNR").asString() + QStringLiteral(" / ") + f("AUFTRAGPOS").asString();
    w.AuftragNr = f("AUFTRAGNR").asInteger();
    w.AuftragPos = f("AUFTRAGPOS").asInteger();
    w.TeileID = f("TEILEID").asInteger();
    // Comes from the bar, whereas the other values are read from the row.
    w.Prioritaet = K->Feld(PlantafelFeld::Prioritaet).toInt();
    w.Planstart = f("STARTTERMIN").asDateTime();
    w.Ruesten = f("RUESTZEIT").asDouble();
    w.Fertigen = f("FERTZEIT").asDouble();
    w.IstRuesten = f("ISTRUESTZEIT").asDouble();
    w.IstFertigen = f("ISTFERTZEIT").asDouble();
    w.Begonnen = _Plan_Bool_Aus_JN(f("BEGONNEN").asString());
    w.InFertigung = _Plan_Bool_Aus_JN(f("IN_FERTIGUNG").asString());
    w.Erledigt = _Plan_Bool_Aus_JN(f("ERLEDIGT").asString());
    w.ErledigtDatum = f("ERLEDIGT_DATUM").isNull() ? QDateTime() : f("ERLEDIGT_DATUM").asDateTime();
    w.SollMenge = f("SOLLMENGE").asDouble();
    w.IstMenge = f("ISTMENGE").asDouble();
    w.VerzugStueck = f("VERZUG_MINUTEN_STUECK").asDouble();
    w.VerzugGesamt = f("VERZUG_MINUTEN_GESAMT").asDouble();
    w.VerzugProzent = f("VERZUG_PROZENT").asDouble();
    w.Verzugsstufe = f("VERZUGSSTUFE").asInteger();
    w.Eingeplant = _Plan_Bool_Aus_JN(f("EINGEPLANT").asString());
    w.Bezeichnung = f("TEILEBEZEICHNUNG").asString();
    w.Teilenummer = f("TEILENUMMER").asString();
    auto* d = mv::vcl::createForm<TFKnotenDialog>(this, *m_einstellungen);
    d->Nur_Lesen(!m_bearbeiten);
    d->Werte_Setzen(w);
    d->showModal();
    const bool abgebrochen = d->Abgebrochen();
    const QString flagge = _Plan_JN_Aus_Bool(d->Eingeplant());
    d->free();
    // The row is looked up a second time because the table may have moved or lost the row while
    // the dialog was open, and the write below goes to the current row.
    if (!m_bearbeiten || abgebrochen || !Zeile_Von(K))
        return;
    K->FeldSetzen(PlantafelFeld::Eingeplant, flagge);
    vcg_Plantafel->Knoten_Anwenden(K);
    aktionZeileAendern(MemTbl_AGGeplant, {{"EINGEPLANT", flagge}});
    AenderungenOffen = true;
}

// Handles dragging an unplanned operation from the list onto the chart. Press remembers the
// operation and the point, move turns it into a drag, release plans it. While the button is held
// Qt sends the mouse events to the list's viewport, even with the pointer over the chart, hence
// the global positions.
bool TFPlantafel::eventFilter(QObject* o, QEvent* e)
{
    const bool liste = o == dbg_ArbeitsgaengeNV->viewport();
    // In read-only mode, and for objects other than the two watched ones, the events just pass
    // through.
    if (!m_bearbeiten || (!liste && o != vcg_Plantafel))
        return mv::vcl::Form::eventFilter(o, e);
    // Other kinds of events come by here as well, so m may be used only inside the mouse cases.
    const auto* m = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // a press on a row of the list may begin pulling it onto the chart
        m_ziehen = {};
        // A press on the chart or below the last row leaves Nummer unset, and the move case then
        // never starts a drag.
        if (liste && m->button() == Qt::LeftButton)
            if (const QModelIndex i = dbg_ArbeitsgaengeNV->indexAt(m->position().toPoint()); i.isValid())
                m_ziehen.Nummer = m_listeNV->Nummer(i.row());
        m_ziehen.Druck = m->globalPosition().toPoint();
        break;
    case QEvent::MouseMove:
        // The pointer must travel the platform's drag distance first, so that a slightly shaky
        // click still just chooses the row.
        if (m_ziehen.Nummer > 0 && (m->buttons() & Qt::LeftButton) &&
            (m->globalPosition().toPoint() - m_ziehen.Druck).manhattanLength() >= QApplication::startDragDistance())
            m_ziehen.Aktiv = true;
        if (m_ziehen.Aktiv) {
            dbg_ArbeitsgaengeNV->viewport()->setCursor(Qt::DragMoveCursor);
            // Swallowed, or the list would extend its selection to the rows passed on the way.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_ziehen.Aktiv && m->button() == Qt::LeftButton) {
            // Saved before the reset. The reset comes ahead of _Einplanen, which can open message
            // boxes and so let further mouse events in.
            const int nr = m_ziehen.Nummer;
            m_ziehen = {};
            dbg_ArbeitsgaengeNV->viewport()->unsetCursor();
            // released over the chart: planned with its start at the point's
            // time; with the working calendar assigned to the bars, as a
            // dragged bar, at the next working time (a free Saturday takes
            // no start)
            const QPoint p = vcg_Plantafel->mapFromGlobal(m->globalPosition().toPoint());
            QDateTime start = vcg_Plantafel->ZeitVon(p.x());
            if (const TGanttKalender* k = vcg_Plantafel->Aktueller_Kalender(); k && vcg_Plantafel->AssignCalendarToNodes)
                start = k->Naechste_Arbeitszeit(start);
            // A release outside the chart ends the drag without planning anything.
            // Ungeplant_Waehlen puts the table on the dragged operation, the row _Einplanen takes
            // over.
            if (vcg_Plantafel->rect().contains(p) && Ungeplant_Waehlen(nr))
                _Einplanen(chbx_AGEingeplantSetzen->isChecked(), false, start);
            return true;
        }
        m_ziehen = {};
        break;
    default:
        break;
    }
    return mv::vcl::Form::eventFilter(o, e);
}

void TFPlantafel::chartEreignisseAktionen()
{
    vcg_Plantafel->installEventFilter(this);
    dbg_ArbeitsgaengeNV->viewport()->installEventFilter(this);
    // A left click makes the bar the reference for the relative buttons and for removal. Its
    // fields are saved in m_vorZiehen before a drag can change them, and the interaction value
    // depends on the planned flag, with 3 as for a bar just planned by _Einplanen.
    vcg_Plantafel->OnNodeLClick = [this](TGanttKnoten* k, int, int, int&) {
        AktuellerKnoten = k;
        m_vorZiehen = k->Felder();
        if (m_bearbeiten)
            vcg_Plantafel->Interaktion_Setzen(k, k->Feld(PlantafelFeld::Eingeplant) == QLatin1String("J") ? 0 : 3);
        Zeile_Von(k);
    };
    vcg_Plantafel->OnNodeLDblClick = [](TGanttKnoten*, int, int, int& rs) { rs = 0; };
    vcg_Plantafel->OnNodeRClick = [this](TGanttKnoten* k, int, int, int& rs) {
        AktuellerKnoten = k;
        rs = 4;
        Detaildialog(k);
    };
    // An emptied marking also drops the reference bar, so that the relative buttons ask for a new
    // one.
    vcg_Plantafel->OnNodesMark = [this](const QList<TGanttKnoten*>& l, int&) {
        if (l.isEmpty())
            AktuellerKnoten = nullptr;
    };
    vcg_Plantafel->OnNodesMarkComplete = [this] { markierungGeaendert(); };
    // Runs after the user has moved or resized a bar and carries the result into its row. Start
    // and group are read before Zeile_Von, and the saved fields in m_vorZiehen allow the way back
    // when there is no row.
    vcg_Plantafel->OnNodeModifyComplete = [this](TGanttKnoten* k, bool) {
        const QDateTime start = Plantafel_Datum_Lesen(k->Feld(PlantafelFeld::Start));
        const QString gruppe = k->Feld(PlantafelFeld::Kostenstelle);
        if (!Zeile_Von(k)) {
            // the row is what gets saved: the bar goes back to where it was
            if (k->Feld(PlantafelFeld::ArbgangNummer) == m_vorZiehen.value(PlantafelFeld::ArbgangNummer))
                for (int i = 0; i < m_vorZiehen.size(); ++i)
                    k->FeldSetzen(i, m_vorZiehen.at(i));
            vcg_Plantafel->Knoten_Anwenden(k);
            messageDlg(kAktionZeileFehlt, MsgType::Warning, mv::vcl::mbOK);
            return;
        }
        // The group text begins with the cost centre's number, followed by a space and its name:
        // "310 Drehen" gives 310 and "Drehen". A name may contain spaces itself, as the second
        // section runs to the end. Text without a leading number gives 0.
        const int nummer = gruppe.section(QLatin1Char(' '), 0, 0).toInt();
        const QString name = gruppe.section(QLatin1Char(' '), 1).trimmed();
        aktionZeileAendern(MemTbl_AGGeplant, {{"STARTTERMIN", start}, {"KOSTENSTNR", nummer}, {"KOSTBEZ", name}});
        k->FeldSetzen(PlantafelFeld::KostenstelleNummer, QString::number(nummer));
        // The accepted state becomes the new one to return to, in case the same bar is dragged
        // again without another click.
        m_vorZiehen = k->Felder();
        AenderungenOffen = true;
    };
}
