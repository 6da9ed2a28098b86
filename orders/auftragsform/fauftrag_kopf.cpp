// The order head: customer take-over, addresses, contact person, the
// customer's order number and project number, the customer-number lock.
#include <QPushButton>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/steuerelemente.h"
#include "orders/auftragsform/auftragskopf.h"
#include "orders/auftragsform/fauftrag.h"
#include "partners/daten/datakunde.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Reacts to a changed customer number in the order head. With positions loaded the user has to
// agree first, since the take-over replaces address data and the tax of the lines. Afterwards the
// button for additional articles is marked bold and red, or plain and black, for the customer the
// order then has.
void TFAuftrag::kundennummerGeaendert()
{
    // _Kunde_Uebernehmen writes KUNDENUM itself while m_kundeWirdGesetzt is set; without this test
    // that write could start a second take-over inside the first. While the order is loading, or
    // the head is not being edited, there is no input to react to.
    if (m_kundeWirdGesetzt || m_laedt || !qryAufstamm->isEditing())
        return;
    const QString nr = kopfFeld("KUNDENUM").trimmed();
    const bool positionen = positionenVorhanden();
    if (positionen && !nr.isEmpty()
        && messageDlg(QStringLiteral(
                          "Mit dem Wechsel des Kunden werden die Auftragsdaten\r\nentsprechend der Auswahl des neuen "
                          "Kunden angepasst.\r\nSofern Sie Adressdaten manuell eingetragen haben,\r\nwerden diese "
                          "ersetzt.\r\n\r\nBitte prüfen Sie anschließend im Auftrag folgende Bereiche:\r\n- Liefer- und "
                          "Rechnungsadresse\r\n- Zahlungs- und Lieferbedingungen\r\n- Einzelpreise der Positionen\r\n\r\n"
                          "Die Mehrwertsteuersätze werden automatisch überprüft\r\nund gegebenenfalls angepasst.\r\n\r\n"
                          "Möchten Sie fortfahren?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes) {
        // Cancelling brings back the former number, but it also drops the other unsaved entries of
        // the head record.
        qryAufstamm->cancel();
        return;
    }
    if (!nr.isEmpty())
        _Kunde_Uebernehmen(nr);
    // The number is read from the head again, because a refused take-over has cancelled the edit
    // and the order then still has its former customer. A check that fails is shown and gives the
    // plain black button.
    if (positionen && _dataArtikel && qryAufstamm->active()) {
        const TErgebnis<bool> vorhanden = _dataArtikel->_Zusatzartikel_Vorhanden(
            kopfFeld("KUNDENUM"), qryAufstamm->fieldByName(QStringLiteral("BESTDATUM")).asDateTime());
        _Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Zusatzartikel_Vorhanden"));
        const bool zusatz = vorhanden.wertOder(false);
        QFont f = btnZusatzArtikel->font();
        f.setBold(zusatz);
        btnZusatzArtikel->setFont(f);
        QPalette p = btnZusatzArtikel->palette();
        p.setColor(QPalette::ButtonText, zusatz ? QColor(Qt::red) : QColor(Qt::black));
        btnZusatzArtikel->setPalette(p);
    }
}

// Takes a customer into the order in two stages. First come the checks: record found, not a
// prospect, order lock confirmed by the user. Then the head is filled, the address queries are
// reopened and the loaded positions get the new number and tax. A refusal in the first stage
// cancels the head edit and returns false.
bool TFAuftrag::_Kunde_Uebernehmen(const QString& KundenNr)
{
    QVariantMap kunde;
    // Without the cancel the refused number would stay in the edited head. The state is tested
    // because the method may also be entered while the head is not being edited.
    const auto abbrechen = [this] {
        if (qryAufstamm->isEditing())
            qryAufstamm->cancel();
    };
    const TErgebnis<bool> gelesen = Kopfregeln->Kunde_Lesen(ta_View, KundenNr, kunde);
    if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("TFAuftrag._Kunde_Uebernehmen()"))) {
        _Fokus_Setzen(tKundenum);
        abbrechen();
        return false;
    }
    // A read that worked but found no record is a case of its own: _Ergebnis_Zeigen reports failed
    // reads, so this one needs its own message.
    if (!*gelesen) {
        _Fokus_Setzen(tKundenum);
        messageDlg(QStringLiteral("Der Kunde konnte nicht gefunden werden."), MsgType::Error, mv::vcl::mbOK);
        abbrechen();
        return false;
    }
    // The kind from the customer record counts when _dataKunde is missing; otherwise the answer of
    // _Get_KundArt replaces it.
    QString art = kunde.value(QStringLiteral("ART")).toString();
    if (_dataKunde) {
        const TErgebnis<QString> gelesen = _dataKunde->_Get_KundArt(KundenNr);
        // a kind that could not be read takes no customer: it may be a prospect
        if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataKunde._Get_KundArt()"))) {
            abbrechen();
            return false;
        }
        art = *gelesen;
    }
    if (art.trimmed() == QLatin1String("Interessent")) {
        messageDlg(QStringLiteral("Die ausgewählte Adresse ist kein Kunde sondern ein Interessent. \r\nBitte im "
                                  "Kundenstamm entsprechende Änderungen vornehmen!"),
                   MsgType::Error, mv::vcl::mbOK);
        abbrechen();
        return false;
    }
    const int nummer = KundenNr.trimmed().toInt();
    if (_dataGlobal && _dataGlobal->_Kunde_Hat_Auftragssperre(nummer)
        && !_Rueckfrage_Bestaetigt(T_dataGlobal::_Kunde_Sperre_Rueckfrage(nummer, 0))) {
        // declined: the order keeps its former customer
        abbrechen();
        return false;
    }
    if (_dataGlobal)
        _dataGlobal->_Check_AutoHinweis_KD(KundenNr, QStringLiteral("KdAuftr"));
    // The head is written from here on. The flag has to be reset on the exception path as well, or
    // kundennummerGeaendert would ignore later changes of the number.
    m_kundeWirdGesetzt = true;
    try {
        if (!qryAufstamm->isEditing())
            qryAufstamm->edit();
        // Both sides are compared trimmed, so a number that differs just in its blanks is not
        // written again.
        if (qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).asString().trimmed() != KundenNr.trimmed())
            qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).setAsString(KundenNr.trimmed());
        TAuftragskopf::Kunde_Eintragen(*qryAufstamm, kunde, _dataGlobal ? _dataGlobal->DEFWAEHRUNGNR : 0);
        const int lief = kunde.value(QStringLiteral("DEFAULT_LIEFERADRESSE")).toInt();
        // An empty or non-numeric default becomes 0 through toInt and counts as no default
        // address. The delivery address in the head is then emptied, so that the former customer's
        // does not stay, and the query is reopened with number 0 in place of the old one.
        if (lief != 0) {
            _Lieferadresse_Uebernehmen(lief);
        } else {
            TAuftragskopf::Lieferadresse_Leeren(*qryAufstamm);
            QKdLiefAd->close();
            QKdLiefAd->paramByName(QStringLiteral("iNummer")).setAsInteger(0);
            QKdLiefAd->open();
        }
        // The invoice address number is taken from the head, so this has to come after
        // Kunde_Eintragen.
        QKdRechAd->close();
        QKdRechAd->paramByName(QStringLiteral("iNummer"))
            .setAsInteger(qryAufstamm->fieldByName(QStringLiteral("RECHADRESS")).asInteger());
        QKdRechAd->open();
    } catch (...) {
        m_kundeWirdGesetzt = false;
        throw;
    }
    m_kundeWirdGesetzt = false;
    adresseSeiteSetzen();
    // Cleared first, so that the former customer's language does not stay when _dataKunde is
    // missing. _Neue_AuftragPos passes this value on when it looks up foreign article names.
    m_sprache.clear();
    if (_dataKunde) {
        const TErgebnis<QString> sprache = _dataKunde->_Kunde_Get_Sprache(KundenNr);
        _Ergebnis_Zeigen(sprache, QStringLiteral("T_dataKunde._Kunde_Get_Sprache()"));
        m_sprache = sprache.wertOder(QString());
    }
    // every line goes to the new customer with its tax
    if (positionenVorhanden()) {
        const int aktuell = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
        QAufpos->disableControls();
        const bool aus = m_regelnAus;
        // With the rules off, positionNachPost returns at once. Otherwise the first post would
        // make _Aufpos_Lesen close and reopen QAufpos in the middle of this loop. positionVorPost
        // still runs and can refuse a row, which leaves the loop through the catch block.
        m_regelnAus = true;
        try {
            for (QAufpos->first(); !QAufpos->eof(); QAufpos->next()) {
                QAufpos->edit();
                QAufpos->fieldByName(QStringLiteral("KUNDENNR")).setAsString(KundenNr.trimmed());
                QString code;
                double satz = 0;
                int ustNr = 0;
                bool gefunden = false;
                if (_dataArtikel) {
                    // The tax is looked up per line from the article, the customer, his country
                    // and today's date, not the date of the order.
                    const TErgebnis<bool> ust =
                        _dataArtikel->_Art_Get_USt(QAufpos->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                                   KundenNr.trimmed(), code, satz, ustNr,
                                                   kunde.value(QStringLiteral("LAND")).toString(),
                                                   QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
                    _Ergebnis_Zeigen(ust, QStringLiteral("T_dataArtikel._Art_Get_USt()"));
                    gefunden = ust.wertOder(false);
                }
                if (gefunden) {
                    QAufpos->fieldByName(QStringLiteral("MWSTNR")).setAsInteger(ustNr);
                    QAufpos->fieldByName(QStringLiteral("MWSTPROZENT")).setAsDouble(satz);
                } else {
                    // No rate was found, so the fields are emptied; the rate of the former
                    // customer must not stay on the line.
                    QAufpos->fieldByName(QStringLiteral("MWSTNR")).clear();
                    QAufpos->fieldByName(QStringLiteral("MWSTPROZENT")).clear();
                }
                QAufpos->post();
            }
            // The rows are posted one by one but saved together here, after the last one.
            transaktionBehalten(ta_Lokal);
        } catch (...) {
            // The former state is put back, not plain false, because the caller may have switched
            // the rules off itself.
            m_regelnAus = aus;
            QAufpos->enableControls();
            throw;
        }
        m_regelnAus = aus;
        QAufpos->locate(QStringLiteral("NUMMER"), aktuell);
        QAufpos->enableControls();
    }
    return true;
}

// Puts a delivery address into the order head and shows it. It returns false when the number has
// no row or the reading fails; the head is then unchanged, although QKdLiefAd already stands on
// the requested number.
bool TFAuftrag::_Lieferadresse_Uebernehmen(int Nummer)
{
    QKdLiefAd->close();
    QKdLiefAd->paramByName(QStringLiteral("iNummer")).setAsInteger(Nummer);
    QKdLiefAd->open();
    QVariantMap adresse;
    if (QKdLiefAd->isEmpty())
        return false;
    const TErgebnis<bool> gelesen = Kopfregeln->Lieferadresse_Lesen(ta_View, Nummer, adresse);
    if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("TFAuftrag._Lieferadresse_Uebernehmen()")) || !*gelesen)
        return false;
    if (!qryAufstamm->isEditing())
        qryAufstamm->edit();
    TAuftragskopf::Lieferadresse_Eintragen(*qryAufstamm, Nummer, adresse);
    return true;
}

// Reopens both address queries with the numbers now in the head. An empty number becomes 0 through
// toInt. Errors are reported here and not passed on, so the callers carry on without a result.
void TFAuftrag::adressenLaden()
{
    try {
        ta_Lokal->ensureActive();
        QKdLiefAd->close();
        QKdLiefAd->paramByName(QStringLiteral("iNummer")).setAsInteger(kopfFeld("LIEFADNR").toInt());
        QKdLiefAd->open();
        QKdRechAd->close();
        QKdRechAd->paramByName(QStringLiteral("iNummer")).setAsInteger(kopfFeld("RECHADRESS").toInt());
        QKdRechAd->open();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Query(QKdRechAd, QStringLiteral("TFAuftrag._Adressen_Laden()"),
                                              QStringLiteral("Problem beim Laden der Adressen.\r\n"), &e);
    }
}

// Lets the user pick a customer and writes just the number into the head; addresses and tax are
// the work of _Kunde_Uebernehmen. The test of tKundenum respects the lock set by
// _Kundennummer_Sperre, so a locked number cannot be changed through the picker.
void TFAuftrag::kundeWaehlen()
{
    if (Auftragsnummer() <= 0 || !tKundenum->isEnabled())
        return;
    const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen();
    if (!k)
        return;
    if (!qryAufstamm->isEditing())
        qryAufstamm->edit();
    qryAufstamm->fieldByName(QStringLiteral("KUNDENUM")).setAsString(QString::number(k->KundenNr));
    brAufpos->update();
    _Fokus_Setzen(tBestellNr);
}

void TFAuftrag::lieferadresseWaehlen()
{
    if (Auftragsnummer() <= 0)
        return;
    // the customer's delivery addresses, the current one highlighted
    const TAuswahl a = _Formular_Auswaehlen(QStringLiteral("TFKdLadLst"), this,
                                            TFormularSchluessel(kopfFeld("KUNDENUM"), kopfFeld("LIEFADNR")));
    const int nr = a.Gewaehlt ? a.Nummer.trimmed().toInt() : 0;
    // A closed picker or a non-numeric choice gives 0 and leaves the order as it is. Saving is
    // requested only after the address has really been taken over.
    if (nr > 0 && _Lieferadresse_Uebernehmen(nr)) {
        _Speichern_Ausstehend();
        _Fokus_Setzen(tBestellNr);
    }
}

void TFAuftrag::rechnungsadresseWaehlen()
{
    if (Auftragsnummer() <= 0)
        return;
    // the customer's invoice addresses, the current one highlighted
    const TAuswahl a = _Formular_Auswaehlen(QStringLiteral("TFRechAdLst"), this,
                                            TFormularSchluessel(kopfFeld("KUNDENUM"), kopfFeld("RECHADRESS")));
    const int nr = a.Gewaehlt ? a.Nummer.trimmed().toInt() : 0;
    if (nr > 0) {
        if (!qryAufstamm->isEditing())
            qryAufstamm->edit();
        qryAufstamm->fieldByName(QStringLiteral("RECHADRESS")).setAsInteger(nr);
        _Fokus_Setzen(tBestellNr);
    }
    // This also runs when nothing was chosen, so the address shown is read again after the list
    // was open.
    adressenLaden();
}

void TFAuftrag::lieferadresseLoeschen()
{
    if (Auftragsnummer() <= 0
        || messageDlg(QStringLiteral("Möchten Sie die aktuelle Lieferadresse wirklich löschen?"), MsgType::Confirmation,
                      mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (!qryAufstamm->isEditing())
        qryAufstamm->edit();
    // The address is emptied in the order head; the call gets no access to the customer's own
    // address list.
    TAuftragskopf::Lieferadresse_Leeren(*qryAufstamm);
    _Speichern_Ausstehend();
    adressenLaden();
}

void TFAuftrag::rechnungsadresseLoeschen()
{
    if (Auftragsnummer() <= 0
        || messageDlg(QStringLiteral("Möchten Sie die aktuelle Rechnungsadresse wirklich löschen?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (!qryAufstamm->isEditing())
        qryAufstamm->edit();
    qryAufstamm->fieldByName(QStringLiteral("RECHADRESS")).setAsInteger(0);
    adressenLaden();
}

void TFAuftrag::kundenstammOeffnen(const QString& Seite)
{
    _Formular_Oeffnen(QStringLiteral("TFKunden"), false, nullptr, TFormularSchluessel(kopfFeld("KUNDENUM"), Seite));
}

// Builds the letter salutation from the chosen contact person. If the name is not found, or the
// contact has no BRIEFANREDE, an empty text is written, so the salutation of the previous contact
// does not stay.
void TFAuftrag::ansprechpartnerGewaehlt()
{
    if (Auftragsnummer() <= 0)
        return;
    const QString name = cbAnsprech->currentText().trimmed();
    QAnsprech->close();
    QAnsprech->paramByName(QStringLiteral("CKUNDENNR")).setAsString(kopfFeld("KUNDENUM"));
    QAnsprech->open();
    if (!qryAufstamm->isEditing())
        qryAufstamm->edit();
    QString anrede;
    if (QAnsprech->locate(QStringLiteral("NAME"), name)) {
        const QString briefanrede = QAnsprech->fieldByName(QStringLiteral("BRIEFANREDE")).asString().trimmed();
        // The surname is added only to an existing salutation: "Sehr geehrte Frau" and "Muster"
        // give "Sehr geehrte Frau Muster", while an empty salutation does not leave a bare
        // "Muster".
        if (!briefanrede.isEmpty())
            anrede = (briefanrede + QLatin1Char(' ')
                      + QAnsprech->fieldByName(QStringLiteral("NACHNAME")).asString().trimmed())
                         .trimmed();
        dbc_Briefanrede->setCurrentIndex(-1);
    }
    qryAufstamm->fieldByName(QStringLiteral("BRIEF_ANREDE")).setAsString(anrede);
    _Speichern_Ausstehend();
}

// Copies a changed order number or project number from the head to the positions. Whatever feld
// holds other than BESTELLNR is handled as PROJEKTNR in the messages and the SQL.
void TFAuftrag::bestellnummerGeaendert(const char* feld)
{
    if (m_laedt || !positionenVorhanden() || Auftragsnummer() <= 0)
        return;
    const bool bestellnr = QLatin1String(feld) == QLatin1String("BESTELLNR");
    // the positions' pending work is written first: the update must not
    // wait for rows the positions' transaction holds
    _Aufpos_Speichern();
    const QString wert = kopfFeld(feld);
    const bool ok = _In_Transaktion(
        ta_Exec,
        bestellnr ? QStringLiteral("TFAuftrag.qryAufstammBESTELLNRChange()")
                  : QStringLiteral("TFAuftrag.qryAufstammPROJEKTNRChange()"),
        bestellnr ? QStringLiteral("Problem beim Eintragen der Bestellnummer in Auftragspositionen.\r\n")
                  : QStringLiteral("Problem beim Eintragen der Projektnummer in Auftragspositionen.\r\n"),
        [&] {
            // The update goes by the order number and not through QAufpos, so it also reaches
            // positions that the display filters hide.
            datenzugriff::ausfuehren(ta_Exec,
                                   bestellnr ? QStringLiteral("update AUFPOS ap set ap.BESTELLNR = :cWert where "
                                                              "ap.AUFTRAGNR = :iAuftragNr")
                                             : QStringLiteral("update AUFPOS ap set ap.PROJEKTNR = :cWert where "
                                                              "ap.AUFTRAGNR = :iAuftragNr"),
                                   {{QStringLiteral("cWert"), wert}, {QStringLiteral("iAuftragNr"), Auftragsnummer()}});
        });
    // The grid is read again only after a successful update; after a failure it keeps the rows it
    // has.
    if (ok)
        _Aufpos_Lesen();
}

// Warns when the customer's order number has been recorded before. The result is true only when
// the warning was shown; a check that is switched off, an order that is not new and an empty
// number all give false.
bool TFAuftrag::bestellnummerPruefen()
{
    if (!_dataGlobal || _dataGlobal->DUPLICAT_CHECK_BESTELLNUMMER != QLatin1String("J") || !m_neuerAuftrag)
        return false;
    const QString nr = kopfFeld("BESTELLNR").trimmed();
    if (nr.isEmpty())
        return false;
    // a check that cannot be made is told and counts as no duplicate (it is only a warning)
    const TErgebnis<bool> vorhanden = Kopfregeln->Bestellnummer_Vorhanden(ta_View, nr, Auftragsnummer());
    if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("TFAuftrag._Bestellnummer_Pruefen()")) || !*vorhanden)
        return false;
    messageDlg(QStringLiteral("Duplikatsprüfung: \r\n\r\nDie von Ihnen eingegebene Bestellnummer  \"") + nr
                   + QStringLiteral("\"  wurde bereits erfasst."),
               MsgType::Warning, mv::vcl::mbOK);
    return true;
}

// Locks the customer number and its picker button once positions are loaded, unless the setting
// allows changes.
void TFAuftrag::_Kundennummer_Sperre()
{
    // The lock is the default: it is lifted only by the value "N", and missing settings count as
    // locked.
    const bool sperre = !_dataGlobal || _dataGlobal->Auftrag_Sperre_Kundennummer != QLatin1String("N");
    const bool frei = !sperre || !positionenVorhanden();
    tKundenum->setEnabled(frei);
    QPalette p = tKundenum->palette();
    p.setColor(QPalette::Base, frei ? QColor(Qt::white) : QColor(192, 192, 192));
    // the locked number stays readable on its grey
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
    tKundenum->setPalette(p);
    BtKundenNr->setEnabled(frei);
}
