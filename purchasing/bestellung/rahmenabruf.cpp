/*
 * Shows two list windows for blanket orders. TFRahmenbestellungAuswahl lists the blanket-order
 * positions of one part and leaves the chosen one in Gewaehlt_BestNr and Gewaehlt_BestPos.
 * TFBestAbrufPos lists the call-offs of one blanket-order position with their totals and reports
 * the user's wish through _Auswahl_Geben. In both, the constructor sets query, columns and extra
 * controls, FormCreate loads the rows, and Bedingungen supplies values for the query's named
 * parameters. Handlers that act on a row read the current record of qry_Liste, so the position of
 * its cursor matters.
 */
#include "purchasing/bestellung/rahmenabruf.h"

#include "core/forms/knopfzeile.h"

#include <QComboBox>
#include <QBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

namespace {

// Formats with German separators and two decimals whatever the system locale is: 1234.5 becomes
// 1.234,50.
QString rahmenZahl(double Wert)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(Wert, 'f', 2);
}

// Yellow marks a quantity still open. At 0 or below the style sheet is emptied, so a label that
// was yellow loses the colour on the next refresh.
void gelbWennOffen(QLabel* l, double Wert)
{
    l->setText(rahmenZahl(Wert));
    l->setStyleSheet(Wert > 0 ? QStringLiteral("background-color: yellow;") : QString());
}

} // namespace

// --- blanket orders of a part ------------------------------------------------------------------

TFRahmenbestellungAuswahl::TFRahmenbestellungAuswahl(QWidget* owner, const QString& TeileNr, int LiefNr)
    : TFListenfenster(owner), m_teileNr(TeileNr.trimmed())
{
    Liste_Einrichten(QStringLiteral("TFRahmenbestellungAuswahl"),
                     QStringLiteral("Übersicht über verfügbare Rahmenbestellungen"),
                     QStringLiteral("Sie sehen hier alle Rahmenbestellungen zum ausgewählten Teil. Wählen Sie einen Eintrag "
                                    "aus der Liste aus, um dessen Bestell- und -positionsnummer in die aktuelle "
                                    "Bestellposition zu übernehmen. Beim Aufruf des Formulars wird bereits auf "
                                    "Rahmenbestellungen mit den aktuell in der aufrufenden Bestellung hinterlegten "
                                    "Lieferanten vorgefiltert. Bitte beachten Sie, dass auch Rahmenbestellungen mit einem "
                                    "anderen Lieferanten als dem in der aufrufenden Bestellung übernommen werden können."));
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1000, 500);
    // The value for cTeileNr comes from Bedingungen. The inner joins leave out a position whose
    // order has no matching supplier record. A null LMENGE counts as nothing delivered, so 100
    // ordered and null delivered give 100 open.
    Abfrage_Setzen(QStringLiteral("select bp.NUMMER, bp.BESTNR, bp.BESTPOS, bp.TEILENR, bp.BMENGE as BESTELLMENGE, "
                                  "(bp.BMENGE - coalesce(bp.LMENGE, 0)) as MENGE_OFFEN, b.LIEFNR, b.MKLAUFZEITVON, "
                                  "b.MKLAUFZEITBIS, l.SUCHNAME from BESTPOS bp join BESTKOPF b on (bp.BESTNR = b.BESTNR) "
                                  "join LIEFERST l on (b.LIEFNR = l.LIEFNR)"),
                   QStringLiteral("(b.MKKZ = 'J') and (bp.TEILENR = :cTeileNr)"));
    Schluessel_Setzen(QStringLiteral("BESTPOS"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Nummer"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Position"));
    Spalte(QStringLiteral("MKLAUFZEITVON"), QStringLiteral("Beginn"));
    Spalte(QStringLiteral("MKLAUFZEITBIS"), QStringLiteral("Ende"));
    Spalte(QStringLiteral("LIEFNR"), QStringLiteral("Lieferanten-~nummer"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Teilenummer"));
    Spalte(QStringLiteral("BESTELLMENGE"), QStringLiteral("Bestell-~menge"));
    Spalte(QStringLiteral("MENGE_OFFEN"), QStringLiteral("Offene~Menge"));
    Sortierung(QStringLiteral("Rahmenbestellung"), QStringLiteral("bp.BESTNR, bp.BESTPOS"));
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);

    edLieferantenNr = new QLineEdit(this);
    edLieferantenNr->setObjectName(QStringLiteral("edLieferantenNr"));
    edLieferantenNr->setValidator(new QIntValidator(edLieferantenNr));
    edLieferantenNr->setPlaceholderText(QStringLiteral("Lieferantennummer"));
    // The supplier number is only a starting filter. A number of 0 or less leaves the field empty,
    // and Bedingungen then adds no supplier condition.
    if (LiefNr > 0)
        edLieferantenNr->setText(QString::number(LiefNr));
    cbx_Status = new QComboBox(this);
    cbx_Status->setObjectName(QStringLiteral("cbx_Status"));
    cbx_Status->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbx_Status->addItem(QStringLiteral("Offen"), QStringLiteral("N"));
    cbx_Status->addItem(QStringLiteral("Erledigt"), QStringLiteral("J"));
    // Index 1 is Offen, so the first load shows only positions with something left to deliver. The
    // line must follow the addItem calls, and an entry inserted ahead of Offen would change the
    // default.
    cbx_Status->setCurrentIndex(1);
    // Each insertion at index 0 pushes the earlier ones to the right, so the bar reads label,
    // supplier number, status.
    Filterleiste()->insertWidget(0, cbx_Status);
    Filterleiste()->insertWidget(0, edLieferantenNr);
    Filterleiste()->insertWidget(0, new QLabel(QStringLiteral("Lieferantennummer"), this));
    connect(edLieferantenNr, &QLineEdit::returnPressed, this, [this] { Aktualisieren(); });

    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    Knopfleiste()->insertWidget(0, btn_Uebernehmen);
    Knopfleiste()->insertWidget(1, btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
}

// Loads the rows once the base class has done its own part. By then the constructor has created
// the filter controls that Bedingungen reads.
void TFRahmenbestellungAuswahl::FormCreate()
{
    TFListenfenster::FormCreate();
    Aktualisieren();
}

// The part number is supplied unconditionally because the query's base condition names it. The
// supplier and status filters bring their own condition along and add it only when they are set.
void TFRahmenbestellungAuswahl::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Werte.insert(QStringLiteral("cTeileNr"), m_teileNr);
    const QString lief = edLieferantenNr->text().trimmed();
    if (!lief.isEmpty()) {
        // Text that is no integer, such as a lone minus sign, keeps the filter with a large
        // negative number instead of dropping it, so a typing slip does not widen the list to all
        // suppliers.
        bool ok = false;
        const int n = lief.toInt(&ok);
        Sql << QStringLiteral("(b.LIEFNR = :cLieferantenNr)");
        Werte.insert(QStringLiteral("cLieferantenNr"), ok ? n : -2147483647);
    }
    // Tests the same difference that the query returns as MENGE_OFFEN. Over-delivery counts as
    // done: 10 ordered and 12 delivered give -2, which meets the J condition. The value X matches
    // neither branch and adds no condition.
    const QString status = cbx_Status->currentData().toString();
    if (status == QLatin1String("J"))
        Sql << QStringLiteral("((bp.BMENGE - coalesce(bp.LMENGE, 0)) <= 0)");
    else if (status == QLatin1String("N"))
        Sql << QStringLiteral("((bp.BMENGE - coalesce(bp.LMENGE, 0)) > 0)");
}

// Editing a record in this window means choosing it. The key is ignored because
// btn_UebernehmenClick reads the current record.
void TFRahmenbestellungAuswahl::Satz_Aendern(const QString& Schluessel)
{
    Q_UNUSED(Schluessel)
    btn_UebernehmenClick();
}

void TFRahmenbestellungAuswahl::btn_UebernehmenClick()
{
    if (!qry_Liste->active() || grd_Liste->Count() == 0 || Aktueller_Schluessel().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine passenden Rahmenbestellungen ermittelt worden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The question appears only when nothing is open; with 3 left the right-hand side is not
    // evaluated. Any answer other than Yes counts as a refusal and keeps the window open for
    // another choice.
    if (qry_Liste->fieldByName(QStringLiteral("MENGE_OFFEN")).asDouble() <= 0
        && mv::vcl::messageDlg(QStringLiteral("Bitte beachten Sie: Die ausgewählte Rahmenbestellung ist bereits erledigt."
                                              "\r\n\r\nMöchten Sie diese Rahmenbestellung dennoch übernehmen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    Gewaehlt_BestNr = qry_Liste->fieldByName(QStringLiteral("BESTNR")).asInteger();
    Gewaehlt_BestPos = qry_Liste->fieldByName(QStringLiteral("BESTPOS")).asInteger();
    setModalResult(mv::vcl::mrOk);
}

// Resets both results to -1, so a caller that reads them after cancelling does not find an earlier
// choice.
void TFRahmenbestellungAuswahl::btn_AbbrechenClick()
{
    Gewaehlt_BestNr = -1;
    Gewaehlt_BestPos = -1;
    setModalResult(mv::vcl::mrCancel);
}

// --- call-offs of a blanket-order position ---------------------------------------------------------

TFBestAbrufPos::TFBestAbrufPos(QWidget* owner, int MkBestNr, int MkBestPos, double RahmenMenge, double AbrufMenge)
    : TFListenfenster(owner), m_bestNr(MkBestNr), m_bestPos(MkBestPos)
{
    Liste_Einrichten(QStringLiteral("TFBestAbrufPos"), QStringLiteral("Abrufe zu Rahmenbestellung"),
                     QStringLiteral("Hier sehen Sie alle Abrufbestellungen für eine bestimmte Rahmenbestellposition. Die "
                                    "Berechnung der Summen erfolgt automatisch. Sie haben hier die Möglichkeit, für diese "
                                    "Rahmenbestellposition eine neue Abrufbestellung zu generieren."));
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1000, 500);
    // MKBESTNR and MKBESTPOS tie a call-off position to its blanket-order position; Bedingungen
    // supplies both values. The condition on BELEGART limits the list to one kind of document.
    Abfrage_Setzen(QStringLiteral("select P.NUMMER, P.MKBESTNR, P.MKBESTPOS, P.BESTNR, P.BESTPOS, P.BMENGE, P.TERMIN, "
                                  "P.LMENGE, (P.BMENGE - coalesce(P.LMENGE, 0)) as ABRUFMENGE_OFFEN, P.AUFTRAGNR, P.AUFPOS, "
                                  "P.LIEFERKZ, K.DATUM from BESTPOS P join BESTKOPF K on (P.BESTNR = K.BESTNR)"),
                   QStringLiteral("K.BELEGART = 'B' and P.MKBESTNR = :iMkBestNr and P.MKBESTPOS = :iMkBestPos"));
    Schluessel_Setzen(QStringLiteral("BESTPOS"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("BESTNR"), QStringLiteral("Abruf-~bestell-~nummer *"));
    Spalte(QStringLiteral("BESTPOS"), QStringLiteral("Abruf-~bestell-~position"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Abruf-~bestell-~menge"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Liefermenge"));
    Spalte(QStringLiteral("ABRUFMENGE_OFFEN"), QStringLiteral("Offene~Abruf-~menge"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrags-~nummer"));
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Auftrags-~position"));
    Spalte(QStringLiteral("LIEFERKZ"), QStringLiteral("Erledigt"));
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, false);

    const auto anzeige = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lbl_Rahmenmenge = anzeige("lbl_Rahmenmenge");
    lbl_Abrufmenge = anzeige("lbl_Abrufmenge");
    lbl_OffeneRahmenmenge = anzeige("lbl_OffeneRahmenmenge");
    lbl_SummeAbrufmenge = anzeige("lbl_SummeAbrufmenge");
    lbl_SummeLiefermenge = anzeige("lbl_SummeLiefermenge");
    lbl_SummeOffen = anzeige("lbl_SummeOffen");
    // These figures come from the caller and stay as passed in; _Aktualisieren recalculates only
    // the three sum labels. With 100 and 60 the open quantity reads 40,00 on yellow.
    lbl_Rahmenmenge->setText(rahmenZahl(RahmenMenge));
    lbl_Abrufmenge->setText(rahmenZahl(AbrufMenge));
    gelbWennOffen(lbl_OffeneRahmenmenge, RahmenMenge - AbrufMenge);
    int stelle = 0;
    // Title and value take turns from index 0, so stelle grows by two per pair and ends at 12.
    // std::pair deduces const char* for the titles, which gives the entries one common type
    // although the texts differ in length.
    for (const auto& [titel, l] : {std::pair{"Rahmenmenge", lbl_Rahmenmenge}, std::pair{"Abrufmenge", lbl_Abrufmenge},
                                   std::pair{"Offene Rahmenmenge", lbl_OffeneRahmenmenge},
                                   std::pair{"Summe Abrufmenge", lbl_SummeAbrufmenge},
                                   std::pair{"Summe Liefermenge", lbl_SummeLiefermenge},
                                   std::pair{"Summe offene Abrufmenge", lbl_SummeOffen}}) {
        Filterleiste()->insertWidget(stelle++, new QLabel(QLatin1String(titel) + QLatin1Char(':'), this));
        Filterleiste()->insertWidget(stelle++, l);
    }

    btn_NeuerAbruf = fensterbau::knopf(this, QStringLiteral("btn_NeuerAbruf"), QStringLiteral("Neue Abrufbestellung"));
    btn_WeitereAbrufpos = fensterbau::knopf(this, QStringLiteral("btn_WeitereAbrufpos"),
            QStringLiteral("Weitere Abrufposition"));
    btn_SchliessenAbruf = fensterbau::knopf(this, QStringLiteral("btn_SchliessenAbruf"), QStringLiteral("Schließen"));
    Knopfleiste()->insertWidget(0, btn_NeuerAbruf);
    Knopfleiste()->insertWidget(1, btn_WeitereAbrufpos);
    Knopfleiste()->insertWidget(2, btn_SchliessenAbruf);
    grd_Liste->setToolTip(QStringLiteral("Abrufbestellung mit Doppelklick öffnen."));
    connect(btn_NeuerAbruf, &QPushButton::clicked, this, [this] { btn_NeuerAbrufClick(); });
    connect(btn_WeitereAbrufpos, &QPushButton::clicked, this, [this] { btn_WeitereAbrufposClick(); });
    connect(btn_SchliessenAbruf, &QPushButton::clicked, this, [this] { btn_SchliessenClick(); });
}

void TFBestAbrufPos::FormCreate()
{
    TFListenfenster::FormCreate();
    _Aktualisieren();
}

void TFBestAbrufPos::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Q_UNUSED(Sql)
    Werte.insert(QStringLiteral("iMkBestNr"), m_bestNr);
    Werte.insert(QStringLiteral("iMkBestPos"), m_bestPos);
}

// Puts the oldest call-off first; order number and position settle the sequence within the same
// date.
QString TFBestAbrufPos::Reihenfolge() const
{
    return QStringLiteral("order by K.DATUM asc, P.BESTNR, P.BESTPOS");
}

// Reloads the rows and then walks through them to form the sums, which are reset first so that
// repeated calls do not add up. If the query is not active, the sums show 0,00.
void TFBestAbrufPos::_Aktualisieren()
{
    Aktualisieren();
    Summe_Abrufmenge = 0;
    Summe_Liefermenge = 0;
    if (qry_Liste->active()) {
        for (qry_Liste->first(); !qry_Liste->eof(); qry_Liste->next()) {
            Summe_Abrufmenge += qry_Liste->fieldByName(QStringLiteral("BMENGE")).asDouble();
            Summe_Liefermenge += qry_Liste->fieldByName(QStringLiteral("LMENGE")).asDouble();
        }
        // The walk leaves the cursor behind the last row. It goes back to the first because
        // Satz_Aendern and btn_WeitereAbrufposClick read the current record.
        qry_Liste->first();
    }
    lbl_SummeAbrufmenge->setText(rahmenZahl(Summe_Abrufmenge));
    lbl_SummeLiefermenge->setText(rahmenZahl(Summe_Liefermenge));
    // The difference is taken over the totals, so rows offset each other: 10 ordered with 12
    // delivered and 5 ordered with 3 delivered give 15 - 15 = 0 and no yellow.
    gelbWennOffen(lbl_SummeOffen, Summe_Abrufmenge - Summe_Liefermenge);
    setCaption(QStringLiteral("Abrufe zu Rahmenbestellung %1, Position %2").arg(m_bestNr).arg(m_bestPos));
}

// Three handlers end with mrOk, and the choice tells them apart: ABRUF here, BESTELLUNG plus an
// order number in Satz_Aendern, and a bare order number in btn_WeitereAbrufposClick. Code that
// evaluates the choice depends on these exact texts.
void TFBestAbrufPos::btn_NeuerAbrufClick()
{
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("ABRUF")));
    setModalResult(mv::vcl::mrOk);
}

void TFBestAbrufPos::Satz_Aendern(const QString& Schluessel)
{
    if (Schluessel.isEmpty() || !qry_Liste->active())
        return;
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("BESTELLUNG"),
                                  QString::number(qry_Liste->fieldByName(QStringLiteral("BESTNR")).asInteger())));
    setModalResult(mv::vcl::mrOk);
}

// Creates nothing itself: after the question it hands over the number of the call-off order that
// is to receive the new position. The blanket-order numbers are not part of the choice.
void TFBestAbrufPos::btn_WeitereAbrufposClick()
{
    if (grd_Liste->Count() == 0 || Gewaehlte_Schluessel().isEmpty() || !qry_Liste->active()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie erst einen Bestellabruf,\n\rdann \"weitere Abrufpos.\" zum "
                                           "Erzeugen einer weiteren Abrufposition\n\rin die oben gewählte "
                                           "Abrufbestellung. "),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Read before the question, so the number shown in its text is the one handed over afterwards.
    const QString abruf = QString::number(qry_Liste->fieldByName(QStringLiteral("BESTNR")).asInteger());
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie aus Rahmenbestellung %1 Position %2 einen weiteren Abruf erzeugen,"
                                           "\n\rwelcher als neue Position in die Abrufbestellung %3 eingefügt wird?")
                                .arg(m_bestNr)
                                .arg(m_bestPos)
                                .arg(abruf),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    _Auswahl_Geben(this, TAuswahl(abruf));
    setModalResult(mv::vcl::mrOk);
}

// Withdraws the choice before closing, so that cancelling does not leave one behind for this
// window.
void TFBestAbrufPos::btn_SchliessenClick()
{
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
}
