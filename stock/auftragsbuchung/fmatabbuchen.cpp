/*
 * Books material and purchased parts out of stock for an order position. Aktualisieren looks up
 * the order typed or scanned, makes a new m_buchung for it and fills both grids; Verbrauch_Buchen
 * hands the ticked rows to m_buchung and reads both grids anew. Booking, adding a row and picking
 * a part therefore need an Aktualisieren that found the order. m_zeilen and the rows of
 * grdLagerRes run in parallel, so one index serves both and both have to grow together. While code
 * writes into that grid m_fuellen is set, so that zelleGeaendert reacts to the user's edits alone.
 */
#include "stock/auftragsbuchung/fmatabbuchen.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/util/zahlpruefung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"
#include "stock/auftragsbuchung/buchungsanzeige.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// Column order of grdLagerRes. eAnzahl is the number of columns and sizes the grid and the werte
// arrays, so a new column also needs its header text and a value at the same place in anzeigen and
// Teil_Hinzu.
enum EntnahmeSpalte { eNummer, eAuswahl, eAuftrag, ePos, eReserviert, eVerbrauch, eBestand, eEinheit, eArt, eTeil,
                      eBezeichnung, eKosten, eAnzahl };

// For display alone: the doubles in m_zeilen keep their precision. The editable consumption column
// does not use it, because its text is read back as a number.
QString zweiStellen(double v)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), v);
}

// one row of the withdrawal grid: only the consumption and the part can be
// edited, the choice column is a ticked check box
void entnahmeZeileSchreiben(QTableWidget* grid, int r, const QString (&werte)[eAnzahl])
{
    // The grid's signal itemChanged also fires for cells written here, which is why the callers
    // set m_fuellen around this function.
    for (int c = 0; c < eAnzahl; ++c) {
        auto* item = new QTableWidgetItem(werte[c]);
        // Just the edit flag is taken away, so the locked cells can still be selected and copied
        // from.
        if (c != eVerbrauch && c != eTeil)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // Ticked from the start: a booking takes each row the user has not unticked.
        // Verbrauch_Buchen reads this check state without testing the item for null, so each row
        // needs its item here.
        if (c == eAuswahl) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        // The grid takes over the item and deletes the one that was in the cell before.
        grid->setItem(r, c, item);
    }
}

// a short read in a transaction of its own
QVariant einWert(const QString& sql, const QVariantMap& werte)
{
    // The transaction is committed before the value is returned, so none stays open while the form
    // waits for the user. Aktualisieren takes an invalid variant as "no such row".
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t);
    const QVariant v = wert(&t, sql, werte);
    ta.festschreiben();
    return v;
}

} // namespace

// Builds the controls and connects them. No order is read here; that waits for doShow or the user.
TFMatAbbuchen::TFMatAbbuchen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFMatAbbuchen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Material- und Teileverbrauch"));
    resize(1100, 700);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Material- und Teileverbrauch"),
        QStringLiteral("Erfassen Sie hier für eine Auftragsposition und ein bestimmtes Stücklistenteil den Verbrauch an "
                       "Material und Kaufteilen. Als Vorgabe dienen die reservierten Materialien und Kaufteile aus der "
                       "Disposition. Sie können ergänzend dazu weitere Materialien und Kaufteile oder "
                       "Dienstleistungsartikel als Kosten für den Auftrag erfassen."),
        60));
    auto* filter = new QHBoxLayout();
    haupt->addLayout(filter);
    filter->addWidget(new QLabel(QStringLiteral("Nummer"), this));
    edAuftragNr = benannt(new QLineEdit(this), "edAuftragNr");
    filter->addWidget(edAuftragNr);
    filter->addWidget(new QLabel(QStringLiteral("Position"), this));
    edAuftragPos = benannt(new QLineEdit(this), "edAuftragPos");
    filter->addWidget(edAuftragPos);
    filter->addWidget(new QLabel(QStringLiteral("Teile-ID (für\r\nBarcode)"), this));
    edTeileID = benannt(new QLineEdit(this), "edTeileID");
    filter->addWidget(edTeileID);
    filter->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this));
    lblArtikel = benannt(new QLabel(this), "lblArtikel");
    lblArtikel->setAutoFillBackground(true);
    filter->addWidget(lblArtikel);
    btnAktualisieren = fensterbau::knopf(this, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"));
    filter->addWidget(btnAktualisieren);
    filter->addStretch();
    lblHinweis = benannt(new QLabel(QStringLiteral("Geben Sie die Auftragsnummer und -position ein oder scannen Sie den "
                                                   "Barcode eines Stücklistenteils aus dem Fertigungsauftrag."),
                                    this),
                         "lblHinweis");
    haupt->addWidget(lblHinweis);

    grdLagerRes = benannt(new QTableWidget(0, eAnzahl, this), "grdLagerRes");
    // These texts have to stay in the order of EntnahmeSpalte, since they are matched to the
    // columns by position alone.
    grdLagerRes->setHorizontalHeaderLabels(
        {QStringLiteral("[Satz-nummer]"), QStringLiteral("Auswahl"), QStringLiteral("Nummer"), QStringLiteral("Position"),
         QStringLiteral("Reservierungs-menge"), QStringLiteral("Verbrauchs-menge"), QStringLiteral("Lager-bestand"),
         QStringLiteral("Mengen-einheit"), QStringLiteral("Teileart"), QStringLiteral("Teile- / Materialnummer *"),
         QStringLiteral("Teile- / Materialbezeichnung"), QStringLiteral("Kosten")});
    haupt->addWidget(grdLagerRes, 2);
    auto* knoepfe = new QHBoxLayout();
    haupt->addLayout(knoepfe);
    btnTeilHinzu =
        fensterbau::knopf(this, QStringLiteral("btnTeilHinzu"), QStringLiteral("Teil / Material\r\nhinzu [F4]"));
    btnVerbuchen = fensterbau::knopf(this, QStringLiteral("btnVerbuchen"), QStringLiteral("Verbrauch\r\nbuchen [F6]"));
    knoepfe->addWidget(btnTeilHinzu);
    knoepfe->addWidget(btnVerbuchen);
    knoepfe->addStretch();
    // The list of past withdrawals. Its 10 columns are the bound of the loop in verbrauchAnzeigen
    // too, so both numbers change together.
    grdVerbrauch = benannt(new QTableWidget(0, 10, this), "grdVerbrauch");
    grdVerbrauch->setHorizontalHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Menge"), QStringLiteral("Teileart"),
         QStringLiteral("Teile- / Materialnummer"), QStringLiteral("Nummer"), QStringLiteral("Position"),
         QStringLiteral("Art"), QStringLiteral("Anwender"), QStringLiteral("Bestand"), QStringLiteral("Wert")});
    grdVerbrauch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    haupt->addWidget(grdVerbrauch, 1);
    // Off until Aktualisieren finds rows or Teil_Hinzu adds one. Verbrauch_Buchen switches it off
    // again.
    btnVerbuchen->setEnabled(false);

    connect(btnAktualisieren, &QPushButton::clicked, this, &TFMatAbbuchen::Aktualisieren);
    // The position completes the key of a customer order, so leaving this field starts the read.
    // Leaving the number field does so just for kind "T", which is found by its number alone.
    connect(edAuftragPos, &QLineEdit::editingFinished, this, &TFMatAbbuchen::Aktualisieren);
    connect(edAuftragNr, &QLineEdit::editingFinished, this, [this] {
        if (AuftragsArt == QLatin1String("T"))
            Aktualisieren();
    });
    connect(edTeileID, &QLineEdit::editingFinished, this, &TFMatAbbuchen::Teile_ID_Pruefen);
    connect(btnVerbuchen, &QPushButton::clicked, this, &TFMatAbbuchen::Verbrauch_Buchen);
    connect(btnTeilHinzu, &QPushButton::clicked, this, &TFMatAbbuchen::Teil_Hinzu);
    // A shortcut calls the method directly and would also run with the button disabled;
    // Verbrauch_Buchen therefore tests the button's state itself.
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, &TFMatAbbuchen::Verbrauch_Buchen);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, &TFMatAbbuchen::Teil_Hinzu);
    connect(grdLagerRes, &QTableWidget::itemChanged, this, &TFMatAbbuchen::zelleGeaendert);
    // F8 and F9 belong to the grid and its children: they work while a cell is being edited too,
    // but not from the order fields, where there is no row to change.
    for (auto [taste, aktion] : {std::pair{Qt::Key_F8, &TFMatAbbuchen::Material_Auswaehlen},
                                 std::pair{Qt::Key_F9, &TFMatAbbuchen::Kaufteil_Auswaehlen}}) {
        auto* k = new QShortcut(QKeySequence(taste), grdLagerRes);
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, aktion);
    }
}

TFMatAbbuchen::~TFMatAbbuchen() = default;

// Sets just the numbers; the first doShow copies them into the fields and reads the order, so they
// have to be set before it runs.
TFMatAbbuchen* TFMatAbbuchen::Create_Auftrag(QWidget* Owner, int AuftragNr, int AuftragPos)
{
    auto* f = mv::vcl::createForm<TFMatAbbuchen>(Owner);
    f->AuftragNr = AuftragNr;
    f->AuftragPos = AuftragPos;
    return f;
}

// The set-up runs at the first showing only. A form shown again keeps its order and what the user
// typed.
void TFMatAbbuchen::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    AuftragsArt = QStringLiteral("K");
    TeileArtFilter = QStringLiteral("M");
    if (AuftragNr > 0)
        edAuftragNr->setText(QString::number(AuftragNr));
    if (AuftragPos > 0)
        edAuftragPos->setText(QString::number(AuftragPos));
    // Aktualisieren reads the edit fields and not the members, so the texts have to be set before
    // this call. A position without an order number is just filled in and nothing is read.
    if (AuftragNr > 0)
        Aktualisieren();
}

// Text and colour are set together, so a green confirmation does not inherit the red of an earlier
// error.
void TFMatAbbuchen::hinweis(const QString& text, const QColor& farbe)
{
    lblHinweis->setText(text);
    lblHinweis->setStyleSheet(QStringLiteral("color: %1").arg(farbe.name()));
}

// Looks for a customer order position first and for a nesting job second; where both carry the
// number, the customer order wins. The members and m_buchung are replaced after one of them was
// found, so a wrong number ends in a message and leaves them as they were.
void TFMatAbbuchen::Aktualisieren()
{
    // Empty or unreadable text gives 0. That is refused for the order number but allowed for the
    // position, because a nesting job has position 0.
    const int nr = edAuftragNr->text().trimmed().toInt();
    const int pos = edAuftragPos->text().trimmed().toInt();
    if (nr == 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Auftragsnummer an."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    lblArtikel->clear();
    const QVariant artikel = einWert(QStringLiteral("select ARTIKELNR from AUFPOS where AUFTRAGNR = :NR and AUFPOS = :POS"),
                                     {{QStringLiteral("NR"), nr}, {QStringLiteral("POS"), pos}});
    if (artikel.isValid()) {
        AuftragsArt = QStringLiteral("K");
        lblArtikel->setText(artikel.toString());
        lblArtikel->setStyleSheet(QStringLiteral("background: aqua"));
    } else if (einWert(QStringLiteral("select count(*) from TOPSAUFPOS where TOPS_AUFTRAGNR = :NR"),
                          {{QStringLiteral("NR"), nr}})
                          .toInt()
                      > 0) {
        // A job is found by its number alone, so whatever position was typed becomes 0. Example:
        // 500 and 3 with no such order position but a job 500 gives kind "T", order 500, position
        // 0. Setting the text from code does not emit editingFinished, so this does not start a
        // second read.
        AuftragsArt = QStringLiteral("T");
        edAuftragPos->setText(QStringLiteral("0"));
        lblArtikel->setText(QStringLiteral("Tops-Auftrag"));
        lblArtikel->setStyleSheet(QStringLiteral("background: yellow"));
    } else {
        mv::vcl::messageDlg(QStringLiteral("Der angegebene Auftrag ist nicht vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    AuftragNr = nr;
    // Read from the field again and not taken from pos, because the branch for nesting jobs may
    // just have set it to 0.
    AuftragPos = edAuftragPos->text().trimmed().toInt();
    // Each refresh makes a new booking object for the order now shown and destroys the last one,
    // so fragenStellen has to be applied to the new one again.
    m_buchung = std::make_unique<TAuftragsLagerbuchung>(AuftragNr, AuftragPos, AuftragsArt, QString());
    auftragsbuchung::fragenStellen(*m_buchung);
    anzeigen();
    verbrauchAnzeigen();
    // An order without reservations leaves the button off until Teil_Hinzu adds a row.
    btnVerbuchen->setEnabled(!m_zeilen.isEmpty());
    grdLagerRes->setCurrentCell(0, eVerbrauch);
    grdLagerRes->setFocus();
}

// Replaces m_zeilen and the grid with what m_buchung reads, so typed quantities that were not
// booked are dropped. Both the part id field and TeileArtFilter narrow the rows.
void TFMatAbbuchen::anzeigen()
{
    if (!m_buchung)
        return;
    bool ok = false;
    // An empty or unreadable id is passed on as 0.
    const int teileID = edTeileID->text().trimmed().toInt(&ok);
    m_zeilen = m_buchung->_Entnahme_Reservierungen(ok ? teileID : 0, TeileArtFilter);
    m_fuellen = true;
    grdLagerRes->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const TReservierungsZeile& z = m_zeilen[r];
        // The consumption is written with QString::number, because zelleGeaendert has to be able
        // to read it back: 1.25 stays "1.25". The text carries at most six significant digits, but
        // the booking takes the number in m_zeilen and not this text.
        const QString werte[eAnzahl] = {QString::number(z.Nummer), QString(),
                                        QString::number(z.OberAufNr), QString::number(z.OberAufPos),
                                        zweiStellen(z.Reservierungsmenge), QString::number(z.Menge),
                                        zweiStellen(z.Lagerbestand), z.Einheit,
                                        z.TeileArt, z.TeileNr,
                                        z.Bezeichnung, zweiStellen(z.WertGesamt)};
        entnahmeZeileSchreiben(grdLagerRes, r, werte);
    }
    m_fuellen = false;
}

// Shows the withdrawals of the position. Movements of +5, -4 and -1 give two rows, as receipts are
// left out.
void TFMatAbbuchen::verbrauchAnzeigen()
{
    if (!m_buchung)
        return;
    if (edAuftragNr->text().trimmed().isEmpty() || edAuftragPos->text().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Auftrag-Nr. oder Auftrag-Pos. fehlt !"), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    QList<TBewegungsZeile> liste;
    for (const TBewegungsZeile& b : m_buchung->_Bewegungen())
        if (b.Menge < 0)
            liste << b;
    grdVerbrauch->setRowCount(int(liste.size()));
    for (int r = 0; r < liste.size(); ++r) {
        const TBewegungsZeile& b = liste[r];
        // Order, position and kind come from the members, since the movements listed are those of
        // the one position m_buchung was made for.
        const QString werte[] = {b.Datum.toString(QStringLiteral("dd.MM.yyyy hh:mm")), zweiStellen(b.Menge), b.TeileArt,
                                 b.TeileNr, QString::number(AuftragNr), QString::number(AuftragPos), AuftragsArt,
                                 b.Benutzer, zweiStellen(b.BestandLagerort), zweiStellen(b.Wert)};
        for (int c = 0; c < 10; ++c)
            grdVerbrauch->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
}

// Menge is the quantity of the whole row and WertGesamt the cost of that quantity. For kind "K" it
// is the unit price times the quantity: 4 pieces at 2.5 cost 10. For "M" m_buchung works it out,
// and other kinds cost 0. Row and grid are changed together here.
void TFMatAbbuchen::Verbrauch_Setzen(int Zeile, double Menge)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return;
    TReservierungsZeile& z = m_zeilen[Zeile];
    z.Menge = Menge;
    // the cost of the typed consumption
    // a value that cannot be read is shown and stays 0: the booking then
    // reads the value itself
    if (z.TeileArt == QLatin1String("M")) {
        // Reset first, so that a failed reading does not leave the cost of the previous quantity
        // or part in the row.
        z.WertGesamt = 0;
        if (m_buchung) {
            const TErgebnis<double> wert = m_buchung->_Wert(QStringLiteral("M"), z.TeileNr, Menge);
            if (_Ergebnis_Zeigen(wert, QStringLiteral("TFMatAbbuchen.Verbrauch_Setzen")))
                z.WertGesamt = *wert;
        }
    } else if (z.TeileArt == QLatin1String("K"))
        z.WertGesamt = Menge * einWert(QStringLiteral("select KALKEKPREIS from ARTIKEL where ARTIKELNR = :N"),
                                       {{QStringLiteral("N"), z.TeileNr}})
                                   .toDouble();
    else
        z.WertGesamt = 0;
    // Without the flag the setText below would come back through zelleGeaendert into this method
    // and go on without end.
    m_fuellen = true;
    grdLagerRes->item(Zeile, eVerbrauch)->setText(QString::number(Menge));
    grdLagerRes->item(Zeile, eKosten)->setText(zweiStellen(z.WertGesamt));
    m_fuellen = false;
}

// Takes over what the user typed in the consumption or the part column. A changed tick also
// arrives here and needs no action, because Verbrauch_Buchen reads the ticks from the grid.
void TFMatAbbuchen::zelleGeaendert(QTableWidgetItem* item)
{
    if (m_fuellen || !item)
        return;
    const int r = item->row();
    if (r < 0 || r >= m_zeilen.size())
        return;
    if (item->column() == eVerbrauch) {
        bool ok = false;
        // A decimal comma is accepted: "1,5" is 1.5. With a thousands point the text is no number,
        // since "1.234,5" turns into "1.234.5"; it then counts as 0, and Verbrauch_Setzen writes
        // that 0 back into the cell where the user sees it.
        const double m = item->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // "nan" and "inf" read as numbers: they count as no entry
        Verbrauch_Setzen(r, ok && _Zahl_Pruefen(QString(), m).isEmpty() ? m : 0);
    } else if (item->column() == eTeil) {
        m_zeilen[r].TeileNr = item->text().trimmed();
        if (m_buchung)
            m_buchung->_Teil_Setzen(m_zeilen[r].Nummer, m_zeilen[r].TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A"),
                                    m_zeilen[r].TeileNr);
        // The quantity is unchanged, but the cost depends on the part and has to be worked out
        // anew.
        Verbrauch_Setzen(r, m_zeilen[r].Menge);
    }
}

// Books the ticked rows, shows the refusals, reads both grids again and then names the rows that
// were not booked. Used by the button and by F6.
void TFMatAbbuchen::Verbrauch_Buchen()
{
    if (!m_buchung || !btnVerbuchen->isEnabled())
        return;
    // The rows are copied, because anzeigen replaces m_zeilen further down.
    QList<TReservierungsZeile> gewaehlt;
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (grdLagerRes->item(r, eAuswahl)->checkState() == Qt::Checked)
            gewaehlt << m_zeilen[r];
    QList<TVerbrauchsbuchung> erg;
    {
        // The block ends the wait cursor before the messages below ask for the user's attention.
        mv::vcl::WaitCursor warten;
        erg = m_buchung->_Verbrauch_Abbuchen(gewaehlt, TReservierungsabzug::Entnahme, false, true);
    }
    auftragsbuchung::ablehnungenZeigen(erg);
    QStringList fehlgeschlagen;
    int gebucht = 0;
    for (const TVerbrauchsbuchung& e : erg) {
        // A result above 0 stands for a booked row; 0 and negative results are listed as not
        // booked.
        if (e.Ergebnis > 0) {
            ++gebucht;
            continue;
        }
        // A result is matched to its row by the reservation number, which gives the kind and part
        // for the message, such as "M 4711".
        for (const TReservierungsZeile& z : gewaehlt)
            if (z.Nummer == e.Nummer)
                fehlgeschlagen << z.TeileArt + QLatin1Char(' ') + z.TeileNr;
    }
    // The rows just handed over cannot be booked a second time by another click or F6; a new
    // Aktualisieren or Teil_Hinzu switches the button on again.
    btnVerbuchen->setEnabled(false);
    anzeigen();
    verbrauchAnzeigen();
    // only what was booked is confirmed; the others are named
    if (!fehlgeschlagen.isEmpty())
        mv::vcl::messageDlg(QStringLiteral("Folgende Verbrauchsbuchungen wurden nicht durchgeführt:\r\n")
                                + fehlgeschlagen.join(QStringLiteral("\r\n")),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    else if (gebucht > 0)
        hinweis(QStringLiteral("Ihre Eingabe wurde verbucht."), Qt::darkGreen);
    // Cleared after anzeigen, which still used the id to choose the rows. The form is then ready
    // for the next order or scan.
    edTeileID->clear();
    edAuftragNr->setFocus();
}

void TFMatAbbuchen::Teil_Hinzu()
{
    const int nr = edAuftragNr->text().trimmed().toInt();
    const int pos = edAuftragPos->text().trimmed().toInt();
    // The position is tested as text, not as a number: "0" is valid for a nesting job, while an
    // empty field is refused.
    if (nr == 0 || edAuftragPos->text().trimmed().isEmpty() || !m_buchung) {
        mv::vcl::messageDlg(QStringLiteral("bitte Auftrags-Nr. und Auftragsposition eingeben "), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return;
    }
    // _Entnahme_Hinzu supplies the number of the new reservation. The row has to carry it, because
    // _Teil_Setzen and the booking results refer to a row by that number.
    TReservierungsZeile z;
    z.Nummer = m_buchung->_Entnahme_Hinzu(nr, pos);
    z.TeileArt = QStringLiteral("M");
    z.OberAufNr = nr;
    z.OberAufPos = pos;
    z.Menge = 1;
    m_zeilen << z;
    // Index of the row just appended: with two rows before, r is 2 and the grid grows to 3 rows,
    // in step with m_zeilen.
    const int r = int(m_zeilen.size()) - 1;
    m_fuellen = true;
    grdLagerRes->setRowCount(r + 1);
    const QString werte[eAnzahl] = {QString::number(z.Nummer), QString(), QString::number(nr), QString::number(pos),
                                    QString(), QStringLiteral("1"), QString(), QString(), z.TeileArt, QString(),
                                    QString(), zweiStellen(0)};
    entnahmeZeileSchreiben(grdLagerRes, r, werte);
    m_fuellen = false;
    // The new row has no part yet, so the cursor goes to that cell: the user types a number or
    // picks one with F8 or F9.
    grdLagerRes->setCurrentCell(r, eTeil);
    btnVerbuchen->setEnabled(true);
}

void TFMatAbbuchen::Teile_ID_Pruefen()
{
    const QString text = edTeileID->text().trimmed();
    // editingFinished also comes when the user just leaves the empty field, which is no error.
    if (text.isEmpty())
        return;
    bool ok = false;
    const int id = text.toInt(&ok);
    QVariant nr;
    QVariant pos;
    // Text that is no number skips the database and leaves nr invalid, so it ends in the same
    // message as an unknown id.
    if (ok) {
        mv::db::Transaction t;
        t.setParams(rcParameter());
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        auto q = abfrage(&t, QStringLiteral("select RAUFTRAGNR, RAUFTRAGPOS from TEILEID_GET_AUFTRAG(:ID)"),
                         {{QStringLiteral("ID"), id}});
        q->open();
        if (!q->eof()) {
            nr = q->field(0).value();
            pos = q->field(1).value();
        }
        q->close();
        ta.festschreiben();
    }
    // The procedure may answer with no row or with a row of nulls; both mean that the id belongs
    // to no order.
    if (!nr.isValid() || nr.isNull()) {
        hinweis(QStringLiteral("Auftrag-ID ist falsch."), Qt::red);
        return;
    }
    // The fields are filled first because Aktualisieren reads them. The id stays in its own field,
    // so anzeigen narrows the rows by it.
    edAuftragNr->setText(QString::number(nr.toInt()));
    edAuftragPos->setText(QString::number(pos.toInt()));
    Aktualisieren();
}

// An open cell editor is a child of grdLagerRes and counts as an edit field, while the grid itself
// does not. The commands prepare fields, filter and focus but read nothing; the read follows when
// the user has finished the field.
bool TFMatAbbuchen::Befehl(QChar Zeichen, QWidget* Fokus)
{
    // the letters are commands only outside the edit fields: typed into a
    // field they are the field's text
    if (qobject_cast<QLineEdit*>(Fokus) || (Fokus && Fokus != grdLagerRes && grdLagerRes->isAncestorOf(Fokus)))
        return false;
    switch (Zeichen.toUpper().unicode()) {
    case 'E':
        TeileArtFilter = QStringLiteral("M");
        edTeileID->clear();
        edTeileID->setFocus();
        return true;
    case 'K':
        TeileArtFilter = QStringLiteral("K");
        edTeileID->clear();
        edTeileID->setFocus();
        return true;
    case 'T':
        // With this kind set beforehand, leaving the number field is enough to start the read.
        AuftragsArt = QStringLiteral("T");
        TeileArtFilter = QStringLiteral("M");
        edTeileID->clear();
        edAuftragPos->setText(QStringLiteral("0"));
        edAuftragNr->setFocus();
        return true;
    case 'A':
        // Back to a customer order: the number alone no longer starts the read, the position has
        // to be finished too.
        AuftragsArt = QStringLiteral("K");
        TeileArtFilter = QStringLiteral("M");
        edAuftragNr->clear();
        edAuftragPos->setText(QStringLiteral("0"));
        edAuftragNr->setFocus();
        return true;
    case 'P':
        edAuftragPos->setText(QStringLiteral("0"));
        edAuftragPos->setFocus();
        return true;
    default:
        return false;
    }
}

void TFMatAbbuchen::keyPressEvent(QKeyEvent* e)
{
    // Keys such as Shift have no text, so the length is tested before the first character is
    // taken. A letter taken as a command is not passed on to the base class.
    if (!e->text().isEmpty() && Befehl(e->text().at(0), QApplication::focusWidget())) {
        e->accept();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

// The common end of F8 and F9. An empty number means nothing was picked, and the row keeps its
// part.
void TFMatAbbuchen::teilUebernehmen(const QString& Art, const QString& TeileNr)
{
    const int r = grdLagerRes->currentRow();
    if (r < 0 || r >= m_zeilen.size() || TeileNr.isEmpty() || !m_buchung)
        return;
    TReservierungsZeile& z = m_zeilen[r];
    z.TeileArt = Art;
    z.TeileNr = TeileNr;
    // a purchased part is an article in stock
    m_buchung->_Teil_Setzen(z.Nummer, Art == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A"), TeileNr);
    // Without the flag, writing the part cell would run through zelleGeaendert and set the part a
    // second time.
    m_fuellen = true;
    grdLagerRes->item(r, eArt)->setText(Art);
    grdLagerRes->item(r, eTeil)->setText(TeileNr);
    m_fuellen = false;
    // Kind and part have changed, so the cost is worked out anew for the same quantity.
    Verbrauch_Setzen(r, z.Menge);
}

void TFMatAbbuchen::Material_Auswaehlen()
{
    if (grdLagerRes->currentRow() < 0)
        return;
    int nr = 0;
    if (_Materialliste_Auswahl(nr))
        teilUebernehmen(QStringLiteral("M"), QString::number(nr));
}

void TFMatAbbuchen::Kaufteil_Auswaehlen()
{
    if (grdLagerRes->currentRow() < 0)
        return;
    const QString klasse = QStringLiteral("TFArtListe");
    // The article list is opened by its name in the register, so this form does not depend on its
    // class. A program without that list gets a message instead.
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    // the list is made once, owned by the main window, and kept for later picks
    mv::vcl::Form* liste = Formularregister().letzteInstanz(klasse);
    if (!liste)
        liste = Formularregister().erzeugen(klasse, _Hauptfenster());
    if (!liste)
        return;
    // purchased articles only, and this filter is not kept as the list's own
    if (QWidget* typen = liste->findChild<QWidget*>(QStringLiteral("cblArtikeltyp")))
        typen->setProperty("text", QStringLiteral("'Kaufteil'"));
    if (auto* speichern = liste->findChild<QCheckBox*>(QStringLiteral("cbListe_Speichern")))
        speichern->setChecked(false);
    // the list stays for the next call
    const QString nr = _Auswahl_Modal(liste, false).Nummer.trimmed();
    // An empty number from a closed list is passed on as well; teilUebernehmen ignores it.
    teilUebernehmen(QStringLiteral("K"), nr);
}
