// The order form's disposition, stock and production commands of the
// current position: the sales disposition and the stock booking as modal
// dialogs whose results are written back into the position, and the
// windows of the stock, production and controlling areas, reached through
// the core's form launcher by class name.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/auftragsform/schreibfrei.h"
#include "orders/daten/dataauftrag.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;
using namespace auftragaktionen;

namespace {

// writes one value into the current position, past the grid's read-only marks
void positionsfeldSetzen(mv::db::Query& q, const char* name, const QVariant& wert)
{
    // The guard has to be a named variable: it lives to the end of the function and so covers
    // edit, assignment and post alike.
    Schreibfrei frei(q);
    // A record already being edited is not put into edit mode again; the post below then writes
    // its other pending changes together with this value.
    if (!q.isEditing())
        q.edit();
    q.fieldByName(QLatin1String(name)).setValue(wert);
    q.post();
}

} // namespace

void TFAuftrag::dispoaktionenAnhaengen()
{
    popDispoAlle = new QMenu(this);
    popDispoAlle->setObjectName(QStringLiteral("popDispoAlle"));
    QAction* neu = popDispoAlle->addAction(QStringLiteral("Disposition neu"));
    neu->setObjectName(QStringLiteral("pmi_DispositionNeu"));
    connect(neu, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { dispositionNeu(); }); });
    // the button's click disposes, its drop-down (right click) offers the rest
    BtDispo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal is sent only under the custom menu policy set above. Its point is relative to the
    // button, so it is mapped to screen coordinates before the menu opens there.
    connect(BtDispo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popDispoAlle->popup(BtDispo->mapToGlobal(p)); });
}

// Appends the stock and demand entries to PopGrid, which must exist by then. The handlers read the
// position when clicked, not here, so they act on whichever row is current at that moment.
void TFAuftrag::lageraktionenAnhaengen()
{
    const auto eintrag = [this](const char* name, const QString& text, std::function<void()> aktion) {
        QAction* a = PopGrid->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [aktion] { mv::vcl::guarded(aktion); });
    };
    PopGrid->addSeparator();
    eintrag("pmi_Reservierungen", QStringLiteral("Reservierungen für Auftrag bearbeiten"), [this] {
        // Checked at click time, since posFeld needs a current row and the order may have no
        // positions.
        if (positionenVorhanden())
            _Reservierungen_Oeffnen(QStringLiteral("Auftrag"), 0, 0, QString(), Auftragsnummer(),
                                    posFeld("AUFPOS").toInt());
    });
    eintrag("pmi_LagerBuchungen", QStringLiteral("Lagerbuchungen für Auftrag ansehen"), [this] {
        if (positionenVorhanden())
            _Lageruebersicht_Oeffnen(QStringLiteral("A"), Auftragsnummer(), posFeld("AUFPOS").toInt());
    });
    eintrag("pmi_Lager", QStringLiteral("Ins Lager von Hauptartikel"), [this] {
        if (positionenVorhanden())
            _Lager_Oeffnen(posFeld("ARTIKELNR"), QStringLiteral("A"));
    });
    // No check for a position here or in the next entry, as anforderungenOeffnen makes it for
    // both.
    eintrag("pmi_Anforderungen", QStringLiteral("Anforderungen (Bedarfsliste) für diesen Auftrag aufrufen"),
            [this] { anforderungenOeffnen(false); });
    eintrag("pmi_AnforderungenBedarfslistefrdiesenAuftragaufrufen",
            QStringLiteral("Anforderungen (Bedarfsliste) an diesen Auftrag aufrufen"), [this] { anforderungenOeffnen(true); });
}

// the demand list of the position: the requisitions it raised, or (an
// diesen Auftrag) those it is to fulfil; every status, listed at once
void TFAuftrag::anforderungenOeffnen(bool AnDiesenAuftrag)
{
    if (!positionenVorhanden())
        return;
    Schnittstelle<IBedarfsliste>().Bedarfsliste_Der_Position(nullptr, Auftragsnummer(), posFeld("AUFPOS").toInt(),
                                                              AnDiesenAuftrag);
}

// "Disposition": the sales disposition of the position, modal; its result
// becomes the position's DISPONIERT
void TFAuftrag::dispositionVerkauf()
{
    if (!rechtPruefen(BtDispo) || !_Speichern_Ausstehend() || !positionenVorhanden())
        return;
    // Saved and read again so that the checks below work on stored values. The position may be
    // missing after the reread, hence the second test.
    _Aufpos_Speichern();
    _Aufpos_Lesen();
    if (!positionenVorhanden())
        return;
    const mv::db::Field& teileId = QAufpos->fieldByName(QStringLiteral("TEILEID"));
    // A null TEILEID is passed on as an empty QVariant, because asInteger alone would hide the
    // difference between no part and a number.
    const TErgebnis<QString> menge = _Dispo_Mengenpruefung(QAufpos->fieldByName(QStringLiteral("BMENGE")).asDouble(),
                                                           posFeld("DISPONIERT"),
                                                           teileId.isNull() ? QVariant() : QVariant(teileId.asInteger()));
    // Must come before the dereference below: a result that does not pass here ends the command.
    if (!_Hinweis_Zeigen(menge))
        return;
    // A text in the result is only a warning; after the message the disposition goes on.
    if (!menge->isEmpty())
        messageDlg(*menge, MsgType::Warning, mv::vcl::mbOK);
    if (!terminPruefen())
        return;
    // These values are copied out because the dataset is read again after the dialog. The number
    // then tells whether the same position is still current.
    const int aufpos = posFeld("AUFPOS").toInt();
    const QString artikel = posFeld("ARTIKELNR");
    const QString bisher = posFeld("DISPONIERT");
    // The open quantity is ordered minus delivered: with BMENGE 10 and LIEFMENGE 4 the dialog
    // receives 6.
    const QVariantMap position{
        {QStringLiteral("AuftragNr"), Auftragsnummer()},
        {QStringLiteral("AufPos"), aufpos},
        {QStringLiteral("MehNr"), posFeld("MEHNR").toInt()},
        {QStringLiteral("Termin"), QAufpos->fieldByName(QStringLiteral("TERMIN")).asDate()},
        {QStringLiteral("TeileArt"), QStringLiteral("A")},
        {QStringLiteral("OffeneMenge"), QAufpos->fieldByName(QStringLiteral("BMENGE")).asDouble()
                                            - QAufpos->fieldByName(QStringLiteral("LIEFMENGE")).asDouble()},
        {QStringLiteral("ArtikelNr"), artikel},
        {QStringLiteral("Disponiert"), bisher}};
    const QString titel = QStringLiteral("Auftrag %1 Position %2, Artikel \"%3\"").arg(Auftragsnummer()).arg(aufpos).arg(artikel);
    // The dialog answers through the shared return fields of _dataGlobal. They are emptied before
    // the call so that an old "J" cannot pass for this dialog's answer, and again once the answer
    // has been read.
    const auto rueckgabenLeeren = [] {
        if (_dataGlobal) {
            _dataGlobal->Rueckgabe_1.clear();
            _dataGlobal->Rueckgabe_2.clear();
            _dataGlobal->Rueckgabe_3.clear();
        }
    };
    rueckgabenLeeren();
    if (!_Verkaufsdisposition_Oeffnen(this, titel, position))
        return;
    // Only "J" counts as disposed; an empty field, any other text or an absent _dataGlobal gives
    // "N".
    const QString disponiert = _dataGlobal && _dataGlobal->Rueckgabe_1 == QLatin1String("J") ? QStringLiteral("J")
                                                                                              : QStringLiteral("N");
    rueckgabenLeeren();
    _Aufpos_Lesen();
    // Written only if the same position is current after the reread and the value really changed:
    // "N" to "J" is stored, "J" to "J" causes no write.
    if (positionenVorhanden() && posFeld("AUFPOS").toInt() == aufpos && posFeld("DISPONIERT") != disponiert) {
        positionsfeldSetzen(*QAufpos, "DISPONIERT", disponiert);
        _Aufpos_Speichern();
        _Aufpos_Lesen();
    }
}

// "Disposition neu": the disposition of the position in the overall
// disposition window
void TFAuftrag::dispositionNeu()
{
    if (!rechtPruefen(BtDispo) || !_Speichern_Ausstehend() || !positionenVorhanden())
        return;
    // The date is checked before the position is saved and reread, so a failed check ends the
    // command with the dataset untouched by it.
    if (!terminPruefen())
        return;
    _Aufpos_Speichern();
    _Aufpos_Lesen();
    // Tested again because the reread may have left no position to pass on.
    if (positionenVorhanden())
        _Disposition_Oeffnen(Auftragsnummer(), posFeld("AUFPOS").toInt(), -1, true, false);
}

// "Dispo alle": every article position needs a valid date before the whole
// order is disposed
void TFAuftrag::dispositionAlle()
{
    if (!rechtPruefen(btn_Dispo_Alle) || !QAufpos->active())
        return;
    // With an edit open, the command only saves and rereads the position. The disposition itself
    // starts when the user calls it again.
    if (QAufpos->isEditing()) {
        messageDlg(QStringLiteral("Es wurden aktive Änderungen an Auftragsposition ") + posFeld("AUFPOS")
                       + QStringLiteral(" festgestellt.\r\nBitte speichern Sie Ihre Änderungen und rufen Sie die "
                                        "Disposition erneut auf."),
                   MsgType::Information, mv::vcl::mbOK);
        _Aufpos_Speichern();
        _Aufpos_Lesen();
        return;
    }
    if (!_Speichern_Ausstehend())
        return;
    // Remembers the current record, because the loop below moves the dataset's own cursor; 0
    // stands for no position.
    const int vorher = positionenVorhanden() ? posFeld("NUMMER").toInt() : 0;
    bool artikel = false;
    bool gueltig = true;
    // Keeps bound controls from following the cursor through every row. It has to be undone on
    // each way out, which is why the handler below restores the position, enables the controls and
    // rethrows.
    QAufpos->disableControls();
    try {
        // The dataset itself is walked because terminPruefen reads the current row. The loop ends
        // at the first date that fails, so the user gets the message for one position and not for
        // all the later ones too.
        for (QAufpos->first(); !QAufpos->eof() && gueltig; QAufpos->next()) {
            // Positions with another price type need no date and do not count as something to
            // dispose; an order made up only of these ends with the message below.
            if (posFeld("PREISART") != QLatin1String("A"))
                continue;
            artikel = true;
            gueltig = terminPruefen();
        }
    } catch (...) {
        QAufpos->locate(QStringLiteral("NUMMER"), vorher);
        QAufpos->enableControls();
        throw;
    }
    QAufpos->locate(QStringLiteral("NUMMER"), vorher);
    QAufpos->enableControls();
    // terminPruefen has already shown the reason, so nothing more is reported here.
    if (!gueltig)
        return;
    if (!artikel) {
        messageDlg(QStringLiteral("Es sind keine disponierbaren Auftragspositionen vorhanden."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // the disposition over every position of the order
    _Disposition_Oeffnen(Auftragsnummer(), 0, 0, true, true);
}

// Checks the delivery date of the current row and shows the outcome itself; callers only stop on
// false. Without _dataAuftrag there is nothing to look the date up with, and the check passes.
bool TFAuftrag::terminPruefen()
{
    if (!_dataAuftrag)
        return true;
    const TErgebnis<QDate> termin =
        _dataAuftrag->_Auftrag_Pos_Get_Termin(Auftragsnummer(), posFeld("AUFPOS").toInt(), posFeld("NUMMER").toInt());
    // A failed lookup is shown but does not decide the result. It goes on as an invalid QDate, and
    // the verdict is left to _Dispo_Terminpruefung.
    _Ergebnis_Zeigen(termin, QStringLiteral("T_dataAuftrag._Auftrag_Pos_Get_Termin()"));
    return _Ergebnis_Zeigen(_Dispo_Terminpruefung(termin.wertOder(QDate())));
}

// "Lagerbuchung": the finished part booked into stock; a position the
// dialog reports done takes the booked quantity as its ordered quantity
void TFAuftrag::_Lagerbuchung()
{
    if (!rechtPruefen(BtLagerBuchen) || !_Speichern_Ausstehend() || !QAufpos->active() || QAufpos->isEmpty())
        return;
    try {
        mv::vcl::WaitCursor sanduhr(Qt::WaitCursor);
        const double bmenge = QAufpos->fieldByName(QStringLiteral("BMENGE")).asDouble();
        // What is still to be delivered: ordered 10 and delivered 4 leaves 6, which the dialog
        // gets together with the full 10.
        const double offen = bmenge - QAufpos->fieldByName(QStringLiteral("LIEFMENGE")).asDouble();
        bool erledigt = false;
        double gebucht = 0;
        // Kept so that the same record can be found again after the dialog, wherever the cursor
        // stands by then.
        const int nummer = posFeld("NUMMER").toInt();
        // erledigt and gebucht are filled by the dialog. If it returns false, the function ends
        // without writing to the position.
        if (!_Kundenauftrag_Lagerbuchung_Oeffnen(this, Auftragsnummer(), posFeld("AUFPOS").toInt(), offen, bmenge,
                                                 posFeld("ARTIKELNR"), erledigt, gebucht))
            return;
        // With 10 ordered and 8 booked, a position reported done gets BMENGE 8; one not reported
        // done keeps its 10. If the record is no longer found, nothing is written.
        if (erledigt && QAufpos->locate(QStringLiteral("NUMMER"), nummer))
            positionsfeldSetzen(*QAufpos, "BMENGE", gebucht);
        // Done after every accepted dialog, even when BMENGE was left alone, so that the form
        // shows the position as it is now stored.
        _Aufpos_Speichern();
        _Aufpos_Lesen();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(QAufpos, QStringLiteral("TFAuftrag._Lagerbuchung()"),
                                                QStringLiteral("Problem beim Buchen des Fertigteiles."), QString(), &e);
    }
}

void TFAuftrag::produktionsaktion(Produktionsaktion Aktion)
{
    // Applies to all the actions: each needs a current position, and pending changes must be
    // settled before another window opens.
    if (!positionenVorhanden() || !_Speichern_Ausstehend())
        return;
    const int aufpos = posFeld("AUFPOS").toInt();
    switch (Aktion) {
    case Produktionsaktion::Fertigungsauftrag: {
        // An absent _dataAuftrag gives -1 and is treated like a position without a production
        // order: any number up to 0 leads to the message, and only a positive one is opened.
        const int nr = _dataAuftrag ? _dataAuftrag->_AufPos_Get_FertAuftrag(Auftragsnummer(), aufpos) : -1;
        if (nr <= 0) {
            messageDlg(Meldung_Kein_Fertigungsauftrag, MsgType::Information, mv::vcl::mbOK);
            return;
        }
        _Lagerauftrag_Oeffnen(nr);
        return;
    }
    case Produktionsaktion::Nachkalkulation:
        // the post-calculation of customer orders over the last 14 days of
        // delivery dates, not filtered to this order
        _Nachkalkulation_Oeffnen(QString());
        return;
    case Produktionsaktion::Vorkalkulation:
        // Only price type "A" goes on to the article window, which is opened by the position's
        // ARTIKELNR; other positions get the message.
        if (posFeld("PREISART") != QLatin1String("A")) {
            messageDlg(Meldung_Kein_Standardartikel, MsgType::Information, mv::vcl::mbCancel);
            return;
        }
        _Fenster_Oeffnen(QStringLiteral("TFVkArtikel"), nullptr, posFeld("ARTIKELNR"));
        return;
    case Produktionsaktion::Zeiterfassung:
        // The one action here with a permission check of its own, tied to the button for time
        // recording.
        if (!rechtPruefen(BtZeiterfassung))
            return;
        _Fenster_Oeffnen(QStringLiteral("TFZeitErf"), nullptr, QString::number(Auftragsnummer()), QString::number(aufpos));
        return;
    case Produktionsaktion::Materialverbrauch:
        _Materialverbrauch_Oeffnen(this, Auftragsnummer(), aufpos);
        return;
    }
}
