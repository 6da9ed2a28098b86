// TFRechnung: the tabs of payments and correction invoices, opening a
// related invoice in a window of its own, and the question before an
// unprinted invoice is closed.
#include <QAction>
#include <QApplication>
#include <QSet>
#include <utility>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/satzwerte.h"
#include "invoicing/rechnung/frechnung.h"
#include "core/data/datenzugriff.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// Builds and fills the payment, correction and e-mail log grids of an invoice window, lets
// payments be edited in place, and decides whether the window may close. reiterBauen creates the
// widgets and wires their signals; reiterFuellen empties them and fills them again for the invoice
// held in m_nr and m_kopf. Reads run in short transactions, while changes to payments and e-mail
// data go through _DataRechnung() and are followed by _Rechnung_Laden, so that the grids show
// stored values. Payment editing is a mode kept in m_zahlungAendern, with the touched rows in
// m_zahlungGeaendert; zahlungenBuchen ends it when focus leaves the grid or the window closes.
QString reiterBetrag(double v)
{
    // 1234.5 becomes "1.234,50". zahlungenBuchen reads the cells back with the same German locale,
    // so the two have to stay in step.
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

// The grid starts read-only with whole rows selected. _Zahlung_Aendern loosens the edit triggers
// and the selection behaviour for payments, and zahlungenBuchen sets both back to the values given
// here. The owner becomes the Qt parent and deletes the grid.
QTableWidget* reiterTabelle(QWidget* owner, const char* name, const QStringList& titel)
{
    auto* t = new QTableWidget(0, int(titel.size()), owner);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(titel);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

// rows of a select in a short transaction of its own
QList<QVariantMap> reiterZeilen(const QString& sql, int RechNr)
{
    mv::db::Transaction ta;
    ta.setParams(rcParameter());
    TransaktionsWaechter w(gebunden(&ta));
    // The one value bound is NR, so each select passed in has to name its placeholder :NR.
    auto q = abfrage(&ta, sql, {{QStringLiteral("NR"), RechNr}});
    q->open();
    // The rows are copied out before the query closes, so callers can use them after the
    // transaction has ended.
    const QList<QVariantMap> out = rechnung_intern::alleSatzWerte(*q);
    q->close();
    // Reached when every row was read. An exception leaves before this and goes to the caller:
    // reiterFuellen reports it, closeQuery falls back to the loaded head.
    w.festschreiben();
    return out;
}

} // namespace

// The two pages have to be tabs of pgc_Details, because reiterFuellen finds each tab's index
// through the parent widget of its grid.
void TFRechnung::reiterBauen(QWidget* zahlungen, QVBoxLayout* zahlungsLayout, QWidget* korrektur)
{
    grd_Zahlungen = reiterTabelle(zahlungen, "grd_Zahlungen",
                                  {QStringLiteral("Datum"), QStringLiteral("Zahlbetrag"), QStringLiteral("Skonto")});
    // Qt emits customContextMenuRequested under this policy alone; the handler connected below
    // depends on it.
    grd_Zahlungen->setContextMenuPolicy(Qt::CustomContextMenu);
    pop_Zahlungen = new QMenu(grd_Zahlungen);
    pop_Zahlungen->setObjectName(QStringLiteral("pop_Zahlungen"));
    // The order of the three entries matters: the popup handler enables them by position, 0 for
    // new, 1 for change and 2 for delete.
    QAction* neu = pop_Zahlungen->addAction(QStringLiteral("Neue Zahlung"));
    neu->setObjectName(QStringLiteral("mi_NeueZahlung"));
    QAction* aendern = pop_Zahlungen->addAction(QStringLiteral("Zahlung ändern"));
    aendern->setObjectName(QStringLiteral("mi_ZahlungAendern"));
    QAction* loeschen = pop_Zahlungen->addAction(QStringLiteral("Zahlung löschen"));
    loeschen->setObjectName(QStringLiteral("mi_ZahlungLoeschen"));
    connect(neu, &QAction::triggered, this, [this] { btn_ZahlungClick(); });
    connect(aendern, &QAction::triggered, this, [this] { _Zahlung_Aendern(); });
    connect(loeschen, &QAction::triggered, this, [this] { _Zahlung_Loeschen(); });
    // Qt raises this signal for cells set by code as well, so the mode flag and m_fuellen keep a
    // refill from marking rows. Rows go into a set, so a row with three changed cells is posted
    // once.
    connect(grd_Zahlungen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_zahlungAendern && !m_fuellen && i)
            m_zahlungGeaendert.insert(i->row());
    });
    // leaving the grid (its cell editors are its children) posts the changes
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        const auto imGitter = [this](QWidget* w) { return w && (w == grd_Zahlungen || grd_Zahlungen->isAncestorOf(w)); };
        // Moving from a cell to its editor stays inside the grid and posts nothing. When the whole
        // application loses focus neu is null, which counts as leaving.
        if (m_zahlungAendern && imGitter(alt) && !imGitter(neu))
            _Zahlungen_Speichern();
    });
    connect(grd_Zahlungen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Worked out at each popup, since the loaded invoice and its lock can change while the
        // window is open. The change and delete methods check the same three conditions again for
        // themselves.
        const bool offen = m_nr > 0 && !m_storno && !m_fremdGesperrt;
        const QList<QAction*> a = pop_Zahlungen->actions();
        a.at(0)->setEnabled(offen && btn_Zahlung->isEnabled());
        // Change and delete need a current row and are off while editing runs, so a row cannot be
        // deleted with unposted input in the grid.
        a.at(1)->setEnabled(offen && grd_Zahlungen->currentRow() >= 0 && !m_zahlungAendern);
        a.at(2)->setEnabled(offen && grd_Zahlungen->currentRow() >= 0 && !m_zahlungAendern);
        // For a scrolling widget the position arrives in viewport coordinates, so it is mapped
        // from the viewport and not from the grid, whose header would shift the menu.
        pop_Zahlungen->popup(grd_Zahlungen->viewport()->mapToGlobal(p));
    });
    lbl_SummeZahlung = new QLabel(zahlungen);
    lbl_SummeZahlung->setObjectName(QStringLiteral("lbl_SummeZahlung"));
    lbl_SummeSkonto = new QLabel(zahlungen);
    lbl_SummeSkonto->setObjectName(QStringLiteral("lbl_SummeSkonto"));
    // Inserting at 0 to 2 puts the grid and its totals above whatever the layout already holds.
    // The stretch of 1 gives the grid the spare height.
    zahlungsLayout->insertWidget(0, grd_Zahlungen, 1);
    zahlungsLayout->insertWidget(1, lbl_SummeZahlung);
    zahlungsLayout->insertWidget(2, lbl_SummeSkonto);

    // activated reports choices by the user and not setCurrentIndex, so the reset at the end of
    // kontakteFuellen does not write a salutation into the head.
    connect(cbx_Ansprechpartner, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (m_fuellen || i < 0 || m_nr <= 0)
            return;
        // The pair stored by kontakteFuellen: salutation first, surname second. An entry without
        // such a pair is ignored.
        const QStringList d = cbx_Ansprechpartner->itemData(i).toStringList();
        if (d.size() == 2)
            kopfSpeichern(QStringLiteral("ANREDE"), _Anrede_Ansprechpartner(d.at(0), d.at(1)));
    });

    grd_Positionen->installEventFilter(this);
    connect(grd_Positionen->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { _Positionstitel_Klick(spalte); });

    auto* fk = new QVBoxLayout(korrektur);
    grd_Korrekturrechnungen =
        reiterTabelle(korrektur, "grd_Korrekturrechnungen",
                      {QStringLiteral("Rechnungsnummer"), QStringLiteral("Datum"), QStringLiteral("Nettosumme")});
    fk->addWidget(grd_Korrekturrechnungen);
    // the number's title and a double-click open the correction invoice
    connect(grd_Korrekturrechnungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const int z = grd_Korrekturrechnungen->currentRow();
        // A click on the title acts on the current row, so without one nothing opens.
        if (spalte == 0 && z >= 0)
            _Rechnung_Oeffnen(grd_Korrekturrechnungen->item(z, 0)->text().toInt());
    });
    connect(grd_Korrekturrechnungen, &QTableWidget::cellDoubleClicked, this, [this](int z, int) {
        _Rechnung_Oeffnen(grd_Korrekturrechnungen->item(z, 0)->text().toInt());
    });
    // The number is read from m_kopf at the click, not when connecting, so the button follows
    // whichever invoice is loaded by then.
    connect(btn_RechnungZurKorrektur, &QPushButton::clicked, this,
            [this] { _Rechnung_Oeffnen(m_kopf.value(QStringLiteral("GUTSCHRIFT_RECHNR")).toInt()); });
}

// k supplies customer and currency, but the rest comes from members: m_nr, m_storno, m_exportiert,
// m_art and m_kopf must already describe the same invoice when this runs.
void TFRechnung::reiterFuellen(const QVariantMap& k)
{
    kontakteFuellen(k.value(QStringLiteral("KUNDENNR")).toString().trimmed());
    const bool offen = m_nr > 0 && !m_storno;
    // An exported invoice keeps its contact, while the button for fresh e-mail data stays usable.
    cbx_Ansprechpartner->setEnabled(offen && !m_exportiert);
    btn_EMailDatenNeu->setEnabled(offen);
    const QString waehrung = k.value(QStringLiteral("WAEHRUNG")).toString().trimmed();
    // The blank belongs to the suffix, so a total reads "150,00 EUR" with a currency and "150,00"
    // without a trailing blank when there is none.
    const QString zusatz = waehrung.isEmpty() ? QString() : QStringLiteral(" ") + waehrung;
    // Both grids are emptied before the queries, so after a failed read they stay empty instead of
    // showing rows of the invoice before.
    grd_Zahlungen->setRowCount(0);
    grd_Korrekturrechnungen->setRowCount(0);
    double zahlung = 0, skonto = 0;
    QList<QVariantMap> zahlungen, korrekturen;
    if (m_nr > 0 && _dataGlobal) {
        // Payments and corrections are read in separate try blocks; if one select fails, the other
        // list is still filled.
        try {
            zahlungen = reiterZeilen(QStringLiteral("select NUMMER, DATUM, ZAHLBETRAG, SKONTOBETRAG from ZAHLUNG where "
                                                    "RECHNR = :NR order by DATUM, NUMMER"),
                                     m_nr);
        } catch (const std::exception& e) {
            _Fehlermeldung(QStringLiteral("TFRechnung._Zahlungen_Holen"),
                                        QStringLiteral("Fehler beim Ermitteln der Zahlungen für Rechnungsnummer ")
                                            + QString::number(m_nr) + QStringLiteral(".\r\n") + fehlerText(e),
                                        fehlerText(e), &e);
        }
        try {
            // A correction invoice points at its original through GUTSCHRIFT_RECHNR. This select
            // follows the link from the original to its corrections, btn_RechnungZurKorrektur
            // follows it back.
            korrekturen = reiterZeilen(QStringLiteral("select RECHNR, DRUCKDATUM, NETTOSUMME from RECHKOPF where "
                                                      "GUTSCHRIFT_RECHNR = :NR order by RECHNR"),
                                       m_nr);
        } catch (const std::exception& e) {
            _Fehlermeldung(QStringLiteral("TFRechnung._GutschriftenHolen()"),
                                        QStringLiteral("Fehler beim Ermitteln der Korrekturrechnungen zur Rechnung.\r\n")
                                            + fehlerText(e),
                                        fehlerText(e), &e);
        }
    }
    for (const QVariantMap& z : zahlungen) {
        const int r = grd_Zahlungen->rowCount();
        grd_Zahlungen->insertRow(r);
        const double betrag = z.value(QStringLiteral("ZAHLBETRAG")).toDouble();
        const double sk = z.value(QStringLiteral("SKONTOBETRAG")).toDouble();
        // Totals add the database values, not the rounded cell texts. Payments of 100 with 2
        // discount and 50 with none give 150,00 and 2,00.
        zahlung += betrag;
        skonto += sk;
        const QDate d = z.value(QStringLiteral("DATUM")).toDate();
        grd_Zahlungen->setItem(r, 0, new QTableWidgetItem(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
        grd_Zahlungen->setItem(r, 1, new QTableWidgetItem(reiterBetrag(betrag)));
        grd_Zahlungen->setItem(r, 2, new QTableWidgetItem(reiterBetrag(sk)));
        // The payment's key travels in the date cell; _Zahlung_Loeschen and zahlungenBuchen read
        // it there. The cell is therefore created even when the date is missing and its text is
        // empty.
        grd_Zahlungen->item(r, 0)->setData(Qt::UserRole, z.value(QStringLiteral("NUMMER")).toInt());
    }
    lbl_SummeZahlung->setText(QStringLiteral("Summe Zahlungen: ") + reiterBetrag(zahlung) + zusatz);
    lbl_SummeSkonto->setText(QStringLiteral("Summe Skonto: ") + reiterBetrag(skonto) + zusatz);
    // Looked up through the page, so the order of the tabs can change without touching this code.
    // Two payments give the title "Zahlungen (2)".
    const int seiteZahlungen = pgc_Details->indexOf(grd_Zahlungen->parentWidget());
    // a tab's text or state set again lays out and repaints the whole tab
    // widget, so only a change is set
    const QString titelZahlungen =
        zahlungen.isEmpty() ? QStringLiteral("Zahlungen") : QStringLiteral("Zahlungen (%1)").arg(zahlungen.size());
    if (pgc_Details->tabText(seiteZahlungen) != titelZahlungen)
        pgc_Details->setTabText(seiteZahlungen, titelZahlungen);

    _Get_EMailVersandProtokoll();

    for (const QVariantMap& z : korrekturen) {
        const int r = grd_Korrekturrechnungen->rowCount();
        grd_Korrekturrechnungen->insertRow(r);
        const QDate d = z.value(QStringLiteral("DRUCKDATUM")).toDate();
        grd_Korrekturrechnungen->setItem(r, 0, new QTableWidgetItem(z.value(QStringLiteral("RECHNR")).toString()));
        grd_Korrekturrechnungen->setItem(
            r, 1, new QTableWidgetItem(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
        grd_Korrekturrechnungen->setItem(r, 2,
                                         new QTableWidgetItem(reiterBetrag(z.value(QStringLiteral("NETTOSUMME")).toDouble())));
    }
    const int seiteKorrektur = pgc_Details->indexOf(grd_Korrekturrechnungen->parentWidget());
    if (pgc_Details->isTabEnabled(seiteKorrektur) != !korrekturen.isEmpty())
        pgc_Details->setTabEnabled(seiteKorrektur, !korrekturen.isEmpty());
    // Nothing in this method puts the ordinary text back, so lbl_Art has to be set for the invoice
    // before it runs.
    if (!korrekturen.isEmpty())
        lbl_Art->setText(QStringLiteral("Rechnung mit Korrekturrechnung(en)"));
    // Needs both the type "G" and a linked number, since a correction without a link has no
    // invoice to open.
    btn_RechnungZurKorrektur->setVisible(m_art == QLatin1String("G")
                                         && m_kopf.value(QStringLiteral("GUTSCHRIFT_RECHNR")).toInt() > 0);
}

// Deletes the payment of the current row after a question. The invoice is loaded again when
// _Ergebnis_Zeigen returns true; otherwise the grid stays as it is.
void TFRechnung::_Zahlung_Loeschen()
{
    const int z = grd_Zahlungen->currentRow();
    if (m_nr <= 0 || m_storno || m_fremdGesperrt || z < 0)
        return;
    // Every answer other than Yes, closing the box included, leaves the payment alone.
    if (mv::vcl::messageDlg(QStringLiteral("Zahlung löschen ?"), mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(_DataRechnung()->_Zahlung_Loeschen(grd_Zahlungen->item(z, 0)->data(Qt::UserRole).toInt()),
                         QStringLiteral("T_dataRechnung._Zahlung_Loeschen()")))
        _Rechnung_Laden(m_nr);
}

// Switches the grid into edit mode and writes nothing itself; the rows touched from here on are
// posted by zahlungenBuchen.
void TFRechnung::_Zahlung_Aendern()
{
    // The last condition matters for a second call: it would clear m_zahlungGeaendert and lose the
    // marks of rows already edited.
    if (m_nr <= 0 || m_storno || m_fremdGesperrt || grd_Zahlungen->rowCount() == 0 || m_zahlungAendern)
        return;
    m_zahlungAendern = true;
    m_zahlungGeaendert.clear();
    // Single cells must be selectable while editing, because date, amount and discount are changed
    // one by one.
    grd_Zahlungen->setSelectionBehavior(QAbstractItemView::SelectItems);
    grd_Zahlungen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    if (grd_Zahlungen->currentRow() < 0)
        grd_Zahlungen->setCurrentCell(0, 0);
    // Posting is triggered by focus leaving the grid, so the grid has to hold the focus first.
    grd_Zahlungen->setFocus();
}

// The way out of edit mode when focus leaves the grid. closeQuery calls zahlungenBuchen directly
// and so goes without the reload.
void TFRechnung::_Zahlungen_Speichern()
{
    // zahlungenBuchen has the same check, but without this one the invoice would be loaded again
    // although nothing was being edited.
    if (!m_zahlungAendern)
        return;
    zahlungenBuchen();
    // the stored rows and the paid state, also after a refused change
    _Rechnung_Laden(m_nr);
}

// Posts each touched row with a call of its own, so a refused row does not hold back the others.
// The set gives no fixed order, and no row may depend on another having been posted first.
void TFRechnung::zahlungenBuchen()
{
    if (!m_zahlungAendern)
        return;
    // Cleared before anything else: the message boxes below take focus out of the grid, and the
    // focusChanged handler would otherwise start the posting a second time.
    m_zahlungAendern = false;
    grd_Zahlungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Zahlungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Takes the marks and empties the member in one step, so the next edit starts with no rows
    // marked.
    const QSet<int> zeilen = std::exchange(m_zahlungGeaendert, {});
    const QLocale de(QLocale::German);
    const auto betrag = [&de](const QTableWidgetItem* i, bool& ok) {
        const QString t = i ? i->text().trimmed() : QString();
        // German notation is tried first, then the plain one with a decimal point. "1.234,50"
        // gives 1234.5; "12.50" fails as German because of the misplaced group separator and is
        // then read as 12.5; "1.250" is valid German and means 1250.
        double w = de.toDouble(t, &ok);
        if (!ok)
            w = t.toDouble(&ok);
        // A cleared or missing cell counts as zero, so emptying the discount removes it. Other
        // text that neither notation can read leaves ok false, and the row is refused.
        if (!ok && t.isEmpty()) {
            ok = true;
            w = 0;
        }
        return w;
    };
    for (int z : zeilen) {
        QTableWidgetItem* datum = grd_Zahlungen->item(z, 0);
        if (!datum)
            continue;
        bool okZ = false, okS = false;
        const double zahlbetrag = betrag(grd_Zahlungen->item(z, 1), okZ);
        const double skonto = betrag(grd_Zahlungen->item(z, 2), okS);
        QDate d = QDate::fromString(datum->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
        // Accepts days and months without a leading zero, so "4.3.2026" is taken as 4 March 2026.
        if (!d.isValid())
            d = QDate::fromString(datum->text().trimmed(), QStringLiteral("d.M.yyyy"));
        // The row is posted whole or not at all. Unlike an amount, an empty date is refused.
        if (!okZ || !okS || !d.isValid()) {
            mv::vcl::messageDlg(QStringLiteral("Der eingegebene Wert ist ungültig.\r\nDie Zahlung wurde nicht geändert."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            continue;
        }
        _Ergebnis_Zeigen(_DataRechnung()->_Zahlung_Aendern(datum->data(Qt::UserRole).toInt(), d, zahlbetrag, skonto),
                         QStringLiteral("TFRechnung._Zahlung_Aendern()"));
    }
}

// Opens the invoice in a further window, handing its number over as the second part of the form
// key; the first part stays empty.
void TFRechnung::_Rechnung_Oeffnen(int RechNr)
{
    // Callers pass the result of toInt(), which is 0 for an empty or unreadable number, and that
    // ends here.
    if (RechNr <= 0)
        return;
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr,
                                                   TFormularSchluessel(QString(), QString::number(RechNr)));
    if (!f)
        return;
    // beside this window, so that both stay in sight
    f->move(pos() + QPoint(20, 20));
    f->show();
}

// Returning false keeps the window open. The base class is asked first, then edited payments are
// posted, and the print hint comes last because it is merely a question to the user.
bool TFRechnung::closeQuery()
{
    if (!TFBelegfenster::closeQuery())
        return false;
    // Stands before the early returns, so payments are also posted when no hint is due, and they
    // stay posted if the user then cancels the closing.
    zahlungenBuchen();
    if (m_nr <= 0 || m_fremdGesperrt || m_storno || m_art == QLatin1String("V"))
        return true;
    // without the setting the hint is shown, as by default
    const QString hinweis =
        _SystemParameter_Oder_Standard(QStringLiteral("Rechnung_Hinweis_Nicht_Gedruckt"), QStringLiteral("J")).trimmed();
    // Nothing but "N" switches the hint off; any other value, an empty one included, keeps it.
    if (hinweis == QLatin1String("N"))
        return true;
    // the stored date: a print in another window counts too
    QVariant druckdatum;
    try {
        const QList<QVariantMap> z =
            reiterZeilen(QStringLiteral("select DRUCKDATUM, STORNO from RECHKOPF where RECHNR = :NR"), m_nr);
        // An invoice that no longer exists or was cancelled elsewhere in the meantime needs no
        // hint.
        if (z.isEmpty() || z.first().value(QStringLiteral("STORNO")).toString() == QLatin1String("J"))
            return true;
        druckdatum = z.first().value(QStringLiteral("DRUCKDATUM"));
    } catch (const std::exception&) {
        // If the database cannot be read, the date from loading decides, so a lost connection does
        // not keep the window from closing.
        druckdatum = m_kopf.value(QStringLiteral("DRUCKDATUM"));
    }
    if (druckdatum.isValid() && !druckdatum.isNull())
        return true;
    const QString art = m_art == QLatin1String("G") ? QStringLiteral("Korrekturrechnung") : QStringLiteral("Rechnung");
    // OK closes in spite of the missing print; Cancel goes back to the invoice.
    return mv::vcl::messageDlg(QStringLiteral("Achtung: ") + art + QStringLiteral(" ") + QString::number(m_nr)
                                   + QStringLiteral(" wurde noch nicht gedruckt."),
                               mv::vcl::MsgType::Warning, mv::vcl::mbOKCancel)
           == mv::vcl::mrOk;
}

// Without a salutation the result is empty even if a surname is given, so a bare name does not end
// up in the letter. "Sehr geehrte Frau " and "Muster" give "Sehr geehrte Frau Muster".
QString TFRechnung::_Anrede_Ansprechpartner(const QString& Briefanrede, const QString& Nachname)
{
    const QString anrede = Briefanrede.trimmed();
    return anrede.isEmpty() ? QString() : anrede + QStringLiteral(" ") + Nachname.trimmed();
}

void TFRechnung::kontakteFuellen(const QString& KundenNr)
{
    // The list is kept while the customer stays the same. An empty list is queried again each
    // time, which covers a failed read as well as a customer without contacts.
    if (KundenNr == m_kontakteKunde && cbx_Ansprechpartner->count() > 0)
        return;
    m_kontakteKunde = KundenNr;
    cbx_Ansprechpartner->clear();
    if (KundenNr.isEmpty() || !_dataGlobal)
        return;
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        // NAME is the joined display text and NACHNAME the bare surname: 'Muster' with 'Eva' shows
        // "Muster Eva", and a null first name leaves "Muster". The sort uses column 4, the joined
        // text, so moving columns changes the order.
        auto q = abfrage(&ta,
                         QStringLiteral("select NR, NAME as NACHNAME, BRIEFANREDE, trim(trim(coalesce(NAME, '') || ' ' || "
                                        "trim(coalesce(VORNAME, '')))) as NAME from ANSPRECH where KUNDENNR = :K "
                                        "order by 4"),
                         {{QStringLiteral("K"), KundenNr}});
        q->open();
        // The stored pair must keep this order, salutation then surname, as the handler in
        // reiterBauen reads it by position.
        for (; !q->eof(); q->next())
            cbx_Ansprechpartner->addItem(q->fieldByName(QStringLiteral("NAME")).asString(),
                                         QStringList{q->fieldByName(QStringLiteral("BRIEFANREDE")).asString(),
                                                     q->fieldByName(QStringLiteral("NACHNAME")).asString()});
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFRechnung.QAnsprech"),
                                    QStringLiteral("Problem beim Ermitteln der Ansprechpartner."), fehlerText(e), &e);
    }
    // Qt selects the first entry added to an empty box; this undoes it, so no contact looks chosen
    // before the user picks one.
    cbx_Ansprechpartner->setCurrentIndex(-1);
}

// Compares the invoice's e-mail data with the customer's master data and, if they differ and the
// user agrees, takes over the master data and loads the invoice again.
void TFRechnung::btn_EMailDatenNeuClick()
{
    if (m_nr <= 0 || m_storno)
        return;
    QString mail, adresse;
    if (!_Ergebnis_Zeigen(_DataRechnung()->_EMail_Daten_Stamm(m_nr, mail, adresse),
                          QStringLiteral("T_dataRechnung._EMail_Daten_Stamm()")))
        return;
    // Anything but "J" is treated as "N" on both sides, so a null flag and an explicit "N" do not
    // count as a difference.
    const QString bisher = m_kopf.value(QStringLiteral("RECHNUNG_EMAIL")).toString() == QLatin1String("J")
                               ? QStringLiteral("J")
                               : QStringLiteral("N");
    const QString neu = mail == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
    if (bisher == neu
        && m_kopf.value(QStringLiteral("RECHNUNG_EMAIL_ADRESSE")).toString().trimmed() == adresse.trimmed())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Die E-Mail-Daten dieser ") + _Rechnungsart_Text(m_art)
                                + QStringLiteral(" unterscheiden sich") + QStringLiteral("\r\n")
                                + QStringLiteral("von den im Kundenstamm hinterlegten E-Mail-Daten.")
                                + QStringLiteral("\r\n") + QStringLiteral("\r\n")
                                + QStringLiteral("Möchten Sie die E-Mail-Daten ersetzen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(_DataRechnung()->_EMail_Daten_Setzen(m_nr, neu, adresse),
                         QStringLiteral("T_dataRechnung._EMail_Daten_Setzen()")))
        _Rechnung_Laden(m_nr);
}

void TFRechnung::_Bezeichnung_Umschalten()
{
    m_fremdsprache = !m_fremdsprache;
    grd_Positionen->horizontalHeaderItem(3)->setText(m_fremdsprache ? QStringLiteral("Bezeichnung Fremdsprache")
                                                                     : QStringLiteral("Bezeichnung"));
    // The row is remembered because anzeigen() runs in between, and it is checked against the row
    // count afterwards in case the grid has become shorter.
    const int zeile = grd_Positionen->currentRow();
    anzeigen();
    if (zeile >= 0 && zeile < grd_Positionen->rowCount())
        grd_Positionen->setCurrentCell(zeile, 3);
}

// The column clicked picks the form and the current row supplies the key: 2 opens the article, 9
// the delivery note, 10 the order. Other columns leave klasse empty and do nothing.
void TFRechnung::_Positionstitel_Klick(int Spalte)
{
    const int z = grd_Positionen->currentRow();
    if (z < 0 || !grd_Positionen->item(z, 0))
        return;
    QString klasse;
    QString schluessel;
    if (Spalte == 2) {
        klasse = QStringLiteral("TFArtikel");
        schluessel = grd_Positionen->item(z, 2) ? grd_Positionen->item(z, 2)->text().trimmed() : QString();
    } else if (Spalte == 9 || Spalte == 10) {
        // The numbers come from a map stored at the row's first cell, not from the cell texts. A
        // missing entry gives 0, which becomes an empty key and opens nothing.
        const QVariantMap links = grd_Positionen->item(z, 0)->data(Qt::UserRole + 1).toMap();
        const int nr = links.value(Spalte == 9 ? QStringLiteral("LIEFERSCHEINNR") : QStringLiteral("AUFTRAGNR")).toInt();
        klasse = Spalte == 9 ? QStringLiteral("TFLieferschein_Kunde") : QStringLiteral("TFAuftrag");
        schluessel = nr > 0 ? QString::number(nr) : QString();
    }
    if (klasse.isEmpty() || schluessel.isEmpty())
        return;
    // Asked before opening, so a refusal for the target's area ends the click here.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    _Formular_Oeffnen(klasse, false, nullptr, TFormularSchluessel(schluessel));
}

void TFRechnung::_Get_EMailVersandProtokoll()
{
    grd_EMailVP->setRowCount(0);
    if (m_nr <= 0 || !_dataGlobal)
        return;
    // without a dispatch id every order of the document number counts
    const int id = m_kopf.value(QStringLiteral("MAILVERSAND_ID")).toInt();
    QList<QVariantMap> zeilen;
    try {
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        QVariantMap werte{{QStringLiteral("iBelegNummer"), m_nr}};
        QString sql = QStringLiteral("select mv.EMAIL_NUMMER, mvp.PROTOKOLL, mvp.VERSENDET, mvp.VERSANDDATUM from "
                                     "MAILVERSAND_PROTOKOLL mvp join MAILVERSAND mv on (mv.NUMMER = mvp.NUMMER_MAILVERSAND) "
                                     "where (mv.BELEGNUMMER = :iBelegNummer)");
        // The condition and its value are added together, so the placeholders in the text match
        // the values bound.
        if (id > 0) {
            sql += QStringLiteral(" and (mv.MAILVERSAND_ID = :iMailversand_ID)");
            werte.insert(QStringLiteral("iMailversand_ID"), id);
        }
        // The newest log entry comes first.
        sql += QStringLiteral(" order by mvp.NUMMER desc");
        auto q = abfrage(&ta, sql, werte);
        q->open();
        zeilen = rechnung_intern::alleSatzWerte(*q);
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFRechnung._Get_EMailVersandProtokoll()"),
                                    QStringLiteral("Problem beim Ermitteln der Versandprotokolle.\r\n") + fehlerText(e),
                                    fehlerText(e), &e);
        // The grid was emptied at the start, so it stays empty after a failure.
        return;
    }
    for (const QVariantMap& z : zeilen) {
        const int r = grd_EMailVP->rowCount();
        grd_EMailVP->insertRow(r);
        const QDateTime d = z.value(QStringLiteral("VERSANDDATUM")).toDateTime();
        grd_EMailVP->setItem(r, 0, new QTableWidgetItem(z.value(QStringLiteral("EMAIL_NUMMER")).toString()));
        grd_EMailVP->setItem(r, 1, new QTableWidgetItem(z.value(QStringLiteral("PROTOKOLL")).toString()));
        grd_EMailVP->setItem(r, 2, new QTableWidgetItem(z.value(QStringLiteral("VERSENDET")).toString()));
        grd_EMailVP->setItem(
            r, 3, new QTableWidgetItem(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString()));
    }
}
