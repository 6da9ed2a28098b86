// The order form's position actions: the marks, complaint copies, the
// customer's position numbers, parts status, documents and availability of
// a position, and the production papers. The work is done by the services
// of orders/aktionen; the form asks, hands over and reloads.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/aufpos/faufpos.h"
#include "orders/auswertungen/faenderungen.h"
#include "orders/dialoge/mengenkontrakt.h"
#include "orders/aktionen/abrufauftrag.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/aktionen/positionsfolge.h"
#include "orders/aktionen/positionsmarken.h"
#include "orders/aktionen/reklamation.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using mv::vcl::MsgType;
using namespace auftragaktionen;

// Runs the commands on an order's positions: it fills the grid's popup menu with marks, complaint
// take-over, renumbering, status, documents and availability, and opens the forms for complaint
// orders, production papers and call-offs. Commands that change data follow one path: check right
// or position, save what is pending, let a service or dialog do the work, show its result, then
// read the order again or open the new one. rechtFuer gates the marks and the complaint order; a
// component named in m_rechtVerweigert is refused before the form's own right is asked.
bool TFAuftrag::rechtFuer(const QString& Komponente)
{
    return !m_rechtVerweigert.contains(Komponente)
           && (!_dataGlobal || _Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this)));
}

// popupOeffnen calls this on each opening, after it has cleared the menu, so the enabled state
// taken from zeile here fits the row the menu was opened on.
void TFAuftrag::positionsaktionenAnhaengen()
{
    const bool zeile = positionenVorhanden();
    // The command is copied into the connection and so outlives this call. The action is returned
    // so that the caller can disable the entry.
    const auto eintrag = [this](const char* name, const QString& text, std::function<void()> aktion) {
        QAction* a = PopGrid->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [aktion] { mv::vcl::guarded(aktion); });
        return a;
    };
    PopGrid->addSeparator();
    // Builds the command for one mark. The name is kept as a bare pointer and read only when the
    // entry is chosen, so callers must pass a string literal or other text that lives as long as
    // the menu.
    const auto marke = [this](const char* name, Positionsmarke m) {
        return [this, name, m] {
            if (!_Speichern_Ausstehend() || !_dataAuftrag)
                return;
            // Read after the save. Without a position the number is 0 and still goes to the
            // service, whose answer is then shown as a note.
            const int nummer = positionenVorhanden() ? posFeld("NUMMER").toInt() : 0;
            const QString label = QStringLiteral("TFAuftrag._Position_Markieren");
            const auto markieren = [&](bool bestaetigt) {
                return _Position_Markieren(m, nummer, *_dataAuftrag,
                                           [this, name] { return rechtFuer(QLatin1String(name)); }, bestaetigt);
            };
            // The first pass runs unconfirmed. If the service answers with a question and the user
            // agrees, the same mark runs again as confirmed; r is overwritten, so the display
            // below sees only the second result.
            TErgebnis<> r = markieren(false);
            if (r.art() == TErgebnisBasis::Rueckfrage) {
                if (!_Rueckfrage_Bestaetigt(r, label))
                    return;
                r = markieren(true);
            }
            // no position is a note, a missing right a warning
            if (nummer <= 0 ? _Hinweis_Zeigen(r, label) : _Ergebnis_Zeigen(r, label))
                aktualisieren();
        };
    };
    // The four marks stay enabled without a position, unlike most entries below, because their
    // command itself tells the user.
    eintrag("SetzePosErledigt", QStringLiteral("Position als \"geliefert\" (erledigt) kennzeichnen"),
            marke("SetzePosErledigt", Positionsmarke::Geliefert));
    eintrag("Positionalsoffennichterledigtkennzeichnen1",
            QStringLiteral("Position entsprechend der Liefermenge kennzeichnen"),
            marke("Positionalsoffennichterledigtkennzeichnen1", Positionsmarke::NachLiefermenge));
    eintrag("pmi_SetzePosBerechnet", QStringLiteral("Position als \"berechnet\" kennzeichnen"),
            marke("pmi_SetzePosBerechnet", Positionsmarke::Berechnet));
    eintrag("pmi_SetzePosNichtBerechnet", QStringLiteral("Position als \"nicht berechnet\" kennzeichnen"),
            marke("pmi_SetzePosNichtBerechnet", Positionsmarke::NichtBerechnet));
    PopGrid->addSeparator();
    eintrag("pmi_UebernameReklamation", QStringLiteral("Auftragsposition in Reklamationsauftrag übernehmen"), [this] {
        // A filled REKLA_AUFTRAGNR goes straight on as the source order; an empty one becomes -1,
        // which makes _Reklamationsauftrag offer the order list.
        const int quelle = posFeld("REKLA_AUFTRAGNR").trimmed().toInt();
        _Reklamationsauftrag(quelle > 0 ? quelle : -1, false, 0);
    })->setEnabled(zeile);
    eintrag("BestPosAutoZaehlen1", QStringLiteral("Bestellpositionsnummer neu zählen"), [this] { bestellpositionenZaehlen(); })
        ->setEnabled(zeile);
    eintrag("Teilestatusanzeigen1", QStringLiteral("Teilestatus anzeigen"), [this] {
        // only article positions have a parts tree
        if (!positionenVorhanden() || posFeld("PREISART") != QLatin1String("A"))
            return;
        _Fenster_Oeffnen(QStringLiteral("TFAuftrag_Teilestatus"), this, QString::number(Auftragsnummer()),
                         posFeld("AUFPOS"));
    })->setEnabled(zeile);
    eintrag("BelegederPositionanzeigen1", QStringLiteral("Belege der Position anzeigen"), [this] {
        if (!positionenVorhanden())
            return;
        if (mv::vcl::Form* f = _Fenster_Oeffnen(QStringLiteral("TFAuftragBelege"), nullptr,
                                                QString::number(Auftragsnummer()), posFeld("AUFPOS"))) {
            f->setProperty("AuftragNr", Auftragsnummer());
            f->setProperty("AufPos", posFeld("AUFPOS").toInt());
        }
    })->setEnabled(zeile);
    // Needs an order but no position, so the entry is not tied to zeile and tests the order number
    // itself.
    eintrag("pmi_AuswertungAenderungen", QStringLiteral("Auswertung Änderungen im Auftrag"), [this] {
        const QString klasse = QStringLiteral("TFAufPos_AuswertungAenderungen");
        if (Auftragsnummer() <= 0)
            return;
        if (!_Bereichsfenster_Fuer_Befehl(klasse))
            return;
        if (auto* f = qobject_cast<TFAufPos_AuswertungAenderungen*>(Formularregister().erzeugen(klasse, nullptr))) {
            f->_Auftrag_Setzen(Auftragsnummer());
            f->show();
        }
    });
    eintrag("pmi_VerfuegbarkeitPruefen", QStringLiteral("Verfügbarkeitsprüfung"), [this] {
        if (!positionenVorhanden())
            return;
        // An empty or unreadable quantity converts to 0 and ends with the same message.
        if (posFeld("BMENGE").toDouble() == 0) {
            messageDlg(Meldung_Menge_Angeben, MsgType::Information, mv::vcl::mbOK);
            return;
        }
        _Fenster_Oeffnen(QStringLiteral("TFVerfuegbarkeit"), nullptr, posFeld("ARTIKELNR"), posFeld("BMENGE"));
    })->setEnabled(zeile);
}

// Takes positions of a source order into a complaint order. Anlegen selects whose right counts,
// the button for a new order or the one for the take-over. An AuftragNr of 0 or less means that
// the user picks the source from the list.
void TFAuftrag::_Reklamationsauftrag(int AuftragNr, bool Anlegen, int KundenNr, bool Intern)
{
    // the right of the command that started it: a new order, or the take-over
    if (!rechtFuer(Anlegen ? btn_new1->objectName() : btn_UebernahmeReklamation->objectName()) || !_dataAuftrag) {
        messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (!_Speichern_Ausstehend())
        return;
    int quelle = AuftragNr;
    // The list writes its choice into quelle, so the last test looks at the chosen order, not at
    // the parameter. An internal complaint passes 0 in place of the customer number.
    if (quelle <= 0 && (!_Auftragsliste_Auswahl(quelle, Intern ? 0 : KundenNr) || quelle <= 0))
        return;
    // the position picker of the quality area, handed the order: its choice
    // is the marked record numbers, separated by commas; "Abbruch" cancels
    const Reklamationswahl wahl = [this](int q) -> std::optional<QList<int>> {
        if (!_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFReklAufpos")))
            return std::nullopt;
        mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFReklAufpos"), this, TFormularSchluessel(q));
        if (!f)
            return std::nullopt;
        f->setCaption(QStringLiteral("Auftragspositionen zum Auftrag ") + QString::number(q));
        const TAuswahl a = _Auswahl_Modal(f);
        const QString antwort = a.Gewaehlt ? a.Nummer.trimmed() : QString();
        if (antwort.isEmpty() || antwort == QLatin1String("Abbruch"))
            return std::nullopt;
        // Parts that are no positive number are dropped: "12, x,0,15" gives 12 and 15. The list
        // can end up empty, which is a different answer from nullopt, the cancel.
        QList<int> nummern;
        for (const QString& t : antwort.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const int n = t.trimmed().toInt(); n > 0)
                nummern << n;
        return nummern;
    };
    const QString routine = QStringLiteral("TFAuftrag._Reklamationsauftrag");
    // The namespace must be written out, because inside the class the bare name finds this method
    // and not the service. The service calls wahl back with the order whose positions are to be
    // picked.
    const TErgebnis<TReklamationsauftrag> r =
        auftragaktionen::_Reklamationsauftrag(Auftragsnummer(), quelle, Anlegen, Intern, wahl, *_dataAuftrag);
    if (!_Ergebnis_Zeigen(r, routine))
        return;
    // These failures are shown one by one and do not stop the run; the complaint order is loaded
    // all the same.
    for (const TErgebnis<>& fehler : r->Fehler)
        _Ergebnis_Zeigen(fehler, routine);
    if (r->Gelesen)
        messageDlg(Reklamation_Hinweis, MsgType::Information, mv::vcl::mbOK);
    const int ziel = r->Auftrag;
    // The target can differ from the order on screen, so the search field is set to it before
    // loading.
    edt_suchtxt->setText(QString::number(ziel));
    _Auftrag_Laden(ziel);
    aktualisieren();
}

// Renumbers the customer's position numbers with a start value and step the user confirms. The
// dialog gets both as properties and hands them back the same way.
void TFAuftrag::bestellpositionenZaehlen()
{
    if (!positionenVorhanden() || !_Speichern_Ausstehend())
        return;
    if (!_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFAufBestPos")))
        return;
    int start = 1, schritt = 1;
    // defaults that cannot be read are told; the dialog offers 1 and 1
    _Ergebnis_Zeigen(_Bestpos_Vorgaben(kopfFeld("KUNDENUM"), start, schritt),
                     QStringLiteral("TFAuftrag.BestPosAutoZaehlen1Click"));
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFAufBestPos"), this);
    if (!f)
        return;
    f->setProperty("Startwert", start);
    f->setProperty("Schrittweite", schritt);
    const bool ok = f->showModal() == mv::vcl::mrOk;
    // The properties must be read before free, even though a cancelled dialog makes them useless.
    start = f->property("Startwert").toInt();
    schritt = f->property("Schrittweite").toInt();
    f->free();
    // A step of 0 would not count on, so it ends like a cancel.
    if (!ok || schritt == 0)
        return;
    _Ergebnis_Zeigen(_Bestpos_Neu_Zaehlen(Auftragsnummer(), posFeld("NUMMER").toInt(), start, schritt),
                     QStringLiteral("TFAuftrag.BestPosAutoZaehlen1Click"));
    // Runs after a failed renumbering too, so the grid shows what is stored.
    _Aufpos_Lesen();
}

void TFAuftrag::fertigungsbelegeDrucken()
{
    // the production papers of the order whose number stands in the search field
    if (!_Speichern_Ausstehend())
        return;
    // The search can change the loaded order, which is why pending changes are saved before it and
    // the order number is tested only after it.
    _Auftrag_Suchen();
    if (Auftragsnummer() <= 0)
        return;
    if (!_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFAufpos")))
        return;
    auto* f = qobject_cast<TFAufpos*>(
        Formularregister().erzeugen(QStringLiteral("TFAufpos"), nullptr, TFormularSchluessel(Auftragsnummer())));
    if (!f)
        return;
    // Document group and order type are set before _Laden, so they are in place when the form
    // reads the order.
    f->setProperty("DMS_Gruppe_Nr", kopfFeld("DMS_GRUPPE_NR").toInt());
    f->setProperty("Auftragsart", lbl_AuftragTyp->text());
    f->_Laden(Auftragsnummer(), true);
    f->showModal();
    f->free();
}

// Shows the call-offs of the current position and, if the user asks for one there, creates a new
// call-off order and opens it in a second order form.
void TFAuftrag::abrufeOeffnen()
{
    if (!positionenVorhanden() || !_Speichern_Ausstehend())
        return;
    if (!_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFAbrufPos")))
        return;
    _Aufpos_Speichern();
    // Order and position are fixed before the dialog, so the question and the new order refer to
    // the position the command started on.
    const int auftrag = Auftragsnummer();
    const QString pos = posFeld("AUFPOS");
    auto* f = qobject_cast<TFAbrufPos*>(Formularregister().erzeugen(QStringLiteral("TFAbrufPos"), this, TFormularSchluessel()));
    if (!f)
        return;
    f->setProperty("Mengenkontrakt_AuftragNr", QString::number(auftrag));
    f->setProperty("Mengenkontrakt_AufPos", pos);
    f->_Aktualisieren();
    const TAuswahl a = _Auswahl_Modal(f);
    // The dialog answers with the word ABRUF instead of a number when a new call-off is wanted;
    // any other answer ends here.
    if (!a.Gewaehlt || a.Nummer != QLatin1String("ABRUF") || !_dataAuftrag)
        return;
    // "Neuer Abrufauftrag": only of a kanban order or a quantity contract
    const QString typ = kopfFeld("AUFTRAGTYP");
    if (typ != QLatin1String("Kanbanauftrag") && typ != QLatin1String("Mengenkontrakt"))
        return;
    if (messageDlg(QStringLiteral("Möchten Sie einen neuen Abrufauftrag ")
                       + (typ == QLatin1String("Kanbanauftrag") ? QStringLiteral("\r\nvon Kanban-Auftrag ")
                                                                : QStringLiteral("\r\nvon Mengenkontrakt "))
                       + QString::number(auftrag) + QStringLiteral(" Pos. ") + pos + QStringLiteral(" erzeugen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // no number given is told as a note
    const QString routine = QStringLiteral("TFAuftrag.btnAbrufeClick");
    const TErgebnis<TAbrufauftrag> r = _Abrufauftrag_Anlegen(auftrag, pos.toInt(), *_dataAuftrag);
    if (!_Hinweis_Zeigen(r, routine))
        return;
    // This part of the result is shown without ending the command: the order exists by now and is
    // opened anyway.
    _Ergebnis_Zeigen(r->Fehler, routine);
    const int neu = r->Auftrag;
    mv::vcl::Form* abruf = Formularregister().erzeugen(QStringLiteral("TFAuftrag"), nullptr, TFormularSchluessel(neu));
    if (abruf) {
        // The local pos hides the widget's own pos(), hence this->. The offset keeps the new form
        // from covering this one exactly.
        abruf->move(this->pos().x() + 20, this->pos().y() + 20);
        abruf->show();
    }
}
