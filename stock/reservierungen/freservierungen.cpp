// The reservation list and its edit dialog.
#include "stock/reservierungen/freservierungen.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "partners/daten/auftragsartfarben.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// The order of the entries matters: Filter() and the index setters work with positions, not with
// the texts.
QComboBox* reservierungsBox(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItems(eintraege);
    return c;
}

// Nine digits at most, so a typed number cannot overflow: 999999999 is still below the int limit
// of 2147483647. An empty field is accepted and means "no restriction".
QLineEdit* zahlFeld(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
    return e;
}

// Zero stands for "nothing entered": an empty field and a text that is no number both give 0, so
// callers need no separate check.
int zahl(const QLineEdit* e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Reports an error through the data module and does nothing when that module does not exist. The
// exception is optional, because deleting hands back its error as a text and not as an exception.
void reservierungsFehler(const QString& routine, const QString& text, const QString& fehler,
                         const std::exception* e = nullptr)
{
    if (_dataGlobal)
        _Fehlermeldung(routine, text, fehler, e);
}

// the part kinds and order kinds of the dialog: display text and code
const QList<QPair<QString, QString>>& teilearten()
{
    // Built once at the first call. The code becomes the data of the combo box entry: Setzen()
    // finds the entry by it, and saving reads it back from there.
    static const QList<QPair<QString, QString>> l{{QStringLiteral("Fertigungsteil"), QStringLiteral("A")},
                                                  {QStringLiteral("Kaufteil"), QStringLiteral("K")},
                                                  {QStringLiteral("Dienstleistung"), QStringLiteral("D")},
                                                  {QStringLiteral("Material"), QStringLiteral("M")}};
    return l;
}

const QList<QPair<QString, QString>>& auftragsarten()
{
    // The codes are the ones that Zum_Auftrag() and menueBeschriften() branch on, so a new order
    // kind has to be added in those places too.
    static const QList<QPair<QString, QString>> l{{QStringLiteral("Fertigungsauftrag"), QStringLiteral("F")},
                                                  {QStringLiteral("Kundenauftrag"), QStringLiteral("K")},
                                                  {QStringLiteral("Topsauftrag"), QStringLiteral("T")}};
    return l;
}

const QColor kGruen(0, 160, 0);
const QColor kRot(200, 0, 0);
const QColor kGelb(255, 255, 0);

} // namespace

TFReservierungen::TFReservierungen(QWidget* owner) : TFListenfenster(owner)
{
    // The base list is set up first; the later part of the constructor replaces some of what the
    // base wired, namely the refresh, delete and print actions and the double click.
    Liste_Einrichten(QStringLiteral("TFReservierungen"), QStringLiteral("Reservierungen"),
                     QStringLiteral("Übersicht über Reservierungen von Teilen und Material. Die Reservierungen erfolgen im "
                                    "Regelfall über die Disposition im Auftrag. Sie haben hier die Möglichkeit, "
                                    "Reservierungen zu erzeugen, zu bearbeiten und zu löschen. Beim Abbuchen der Bestände "
                                    "über den Auftrag werden die betreffenden Reservierungen automatisch auf 0 "
                                    "zurückgesetzt, jedoch nicht gelöscht."));
    ip_Kopf->SetTitle(QStringLiteral("Reservierungen von Teilen und Material"));
    resize(1250, 700);
    Abfrage_Setzen(reservierungen::Select(), reservierungen::Grundbedingung());
    // The key arrives as text in the methods below, which turn it into a number again; this works
    // because NUMMER is numeric.
    Schluessel_Setzen(QStringLiteral("LAGERRES"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Res.~nummer"), Anzahl);
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    Spalte(QStringLiteral("BENUTZER"), QStringLiteral("Anwender"));
    Spalte(QStringLiteral("TEILEART"), QStringLiteral("Art"));
    Spalte(QStringLiteral("TEILENR"), QStringLiteral("Nummer *"));
    Spalte(QStringLiteral("OS_BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("OBERAUFNR"), QStringLiteral("Nummer *"));
    Spalte(QStringLiteral("OBERAUFPOS"), QStringLiteral("Pos"));
    Spalte(QStringLiteral("OBERAUFART"), QStringLiteral("Art"));
    Spalte(QStringLiteral("AUFTRAGTYP"), QStringLiteral("Typ"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("ArtikelNr"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("RESERVIERUNGSMENGE"), QStringLiteral("Reserviert"), Summe)
        ->SetFormatString(QStringLiteral("#,##0.00"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    Spalte(QStringLiteral("ZUTEILUNGSMENGE"), QStringLiteral("Zuteilung aus~Lagerbestand"), Summe)
        ->SetFormatString(QStringLiteral("#,##0.00"));
    // These three pairs are repeated in _Sortierung_Setzen(), and Reihenfolge() recognises the
    // first one by its field. Changes here have to be made there as well.
    Sortierung(QStringLiteral("Auftrag"), QStringLiteral("OBERAUFNR"));
    Sortierung(QStringLiteral("Termin"), QStringLiteral("LR.TERMIN"));
    Sortierung(QStringLiteral("Reservierungsnummer"), QStringLiteral("LR.NUMMER"));
    Berichte_Setzen({QStringLiteral("Reservierungen;1")});
    Aktion_Anbieten(Action_Aendern, true);
    Aktion_Anbieten(Action_Loeschen, true);

    VonDatum = fensterbau::datumsfeld(this, "VonDatum");
    edBisDatum = fensterbau::datumsfeld(this, "BisDatum");
    // Positions count: Filter() turns entry 1 into the code "A" and entry 2 into "M", while entry
    // 0 sets no restriction.
    cbTeileArt = reservierungsBox(this, "cbTeileArt", {QStringLiteral("Egal"), QStringLiteral("Artikel"),
                                                       QStringLiteral("Material")});
    edAuftragNr = zahlFeld(this, "edAuftragNr");
    edAuftragPos = zahlFeld(this, "edAuftragPos");
    edTeileNr = benannt(new QLineEdit(this), "edTeileNr");
    // The position goes into the filter unchanged as its status, so the entries must not be
    // reordered on their own.
    cbStatus = reservierungsBox(this, "cbStatus",
                                {QStringLiteral("Offen oder Erledigt"), QStringLiteral("Offene Reservierungen"),
                                 QStringLiteral("Erledigte Reservierungen")});
    BisTermin = fensterbau::datumsfeld(this, "BisTermin");
    btn_FilterLoeschen =
        fensterbau::knopf(this, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Filter löschen"));
    // Counts up from 0, so the fields stand in the order written below and ahead of whatever the
    // filter bar already holds.
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("Datum von"), this), VonDatum, new QLabel(QStringLiteral("bis"), this), edBisDatum,
             new QLabel(QStringLiteral("Teileart"), this), cbTeileArt, new QLabel(QStringLiteral("Für Auftrag"), this),
             edAuftragNr, new QLabel(QStringLiteral("Pos."), this), edAuftragPos,
             new QLabel(QStringLiteral("Teilenummer%"), this), edTeileNr, new QLabel(QStringLiteral("Status"), this),
             cbStatus, new QLabel(QStringLiteral("Termin bis"), this), BisTermin, btn_FilterLoeschen})
        Filterleiste()->insertWidget(i++, w);
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });

    // "Aktualisieren" asks first when nothing narrows the list
    disconnect(Action_Aktualisieren, &QAction::triggered, this, nullptr);
    // The connection the base made to this window has just been removed. If it stayed, one click
    // would also run the plain refresh, without the question about missing filters.
    connect(Action_Aktualisieren, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            // Blocked while the question is open or the query runs, so that a second click cannot
            // start another load. The button comes back whether the load succeeded or was
            // declined.
            btn_Aktualisieren->setEnabled(false);
            _ReservierungLaden();
            btn_Aktualisieren->setEnabled(true);
        });
    });

    // "Löschen" takes the marked rows, and says so when there is none
    disconnect(Action_Loeschen, &QAction::triggered, this, nullptr);
    // Goes straight to the marked rows instead of through the base's handling; the user's right is
    // asked at the moment of the click and nothing happens without it.
    connect(Action_Loeschen, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            if (Recht_Pruefen(Action_Loeschen))
                Loeschen_Markierte();
        });
    });

    // "Drucken": the marked rows, else every row of the list
    disconnect(Action_Drucken, &QAction::triggered, this, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            if (Recht_Pruefen(Action_Drucken))
                Liste_Drucken();
        });
    });

    // the print dialog of the list: the reports of the group "RGReservierung"
    auto* dialog = new TRavePrintDialog(this);
    dialog->setObjectName(QStringLiteral("rpd_Liste"));
    dialog->ReportGruppe = QStringLiteral("RGReservierung");
    dialog->BereichName = QStringLiteral("Reservierungen");
    // Called when the dialog needs its reports. The report module works on the dialog itself, so
    // the list argument stays unused; without that module the dialog gets no reports.
    dialog->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
        QString text;
        if (_dataReport)
            _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
    };
    Action_Drucken->setToolTip(QStringLiteral("Liste drucken"));

    // colours: the reserved quantity on yellow, the allotment by how much of
    // the reservation the stock covers, the order type as the orders show it
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                     QPen& stift, QFont&, bool&) {
        // The index of the row being drawn, not of the current row. Every value below is therefore
        // read by index; a read without one would paint all rows alike.
        const int zeile = g.DataLink().DisplayIndex;
        const QString feld = c.FieldName();
        if (feld == QLatin1String("AUFTRAGTYP")) {
            QColor hinten;
            QColor schrift;
            if (stammdaten::auftragsartFarben(g.GetAsStringByIndex(zeile, QStringLiteral("AUFTRAGTYP")), hinten,
                                              schrift)) {
                // Colours are set only for an order type that has some; in any other case the cell
                // keeps those the grid passed in.
                pinsel.setColor(hinten);
                stift.setColor(schrift);
            }
        } else if (feld == QLatin1String("RESERVIERUNGSMENGE")) {
            pinsel.setColor(kGelb);
            stift.setColor(Qt::black);
        } else if (feld == QLatin1String("ZUTEILUNGSMENGE")) {
            using reservierungen::Zuteilung;
            // Compares the reserved quantity with the allotted one of the same row. The judgement
            // is made in the reservation module, and only its result is turned into colours here.
            switch (reservierungen::Zuteilung_Bewerten(g.GetAsFloatByIndex(zeile, QStringLiteral("RESERVIERUNGSMENGE")),
                                                       g.GetAsFloatByIndex(zeile, QStringLiteral("ZUTEILUNGSMENGE")))) {
            case Zuteilung::Keine:
                pinsel.setColor(Qt::white);
                stift.setColor(Qt::black);
                break;
            case Zuteilung::Voll:
                pinsel.setColor(kGruen);
                stift.setColor(Qt::white);
                break;
            case Zuteilung::Nichts:
                pinsel.setColor(kRot);
                stift.setColor(Qt::white);
                break;
            case Zuteilung::Teilweise:
                pinsel.setColor(kGelb);
                stift.setColor(Qt::black);
                break;
            // Leaves the grid's own colours, for pairs of quantities that fit none of the other
            // cases.
            case Zuteilung::Sonst:
                break;
            }
        }
    };

    // a double click on the part or order number jumps there, elsewhere it
    // edits the row; a click on the part number's title jumps to the part
    grd_Liste->OnDblClick = nullptr;
    // The general double click handler was cleared just before, because it would otherwise run in
    // addition to this one. The column name is copied into the inner lambda and compared without
    // regard to case.
    grd_Liste->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] {
            if (spalte.compare(QLatin1String("TEILENR"), Qt::CaseInsensitive) == 0)
                Zum_Teil();
            else if (spalte.compare(QLatin1String("OBERAUFNR"), Qt::CaseInsensitive) == 0)
                Zum_Auftrag();
            else
                Aendern();
        });
    };
    // A title belongs to no row, so the jump goes to the part of the row that is current at that
    // moment.
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte.compare(QLatin1String("TEILENR"), Qt::CaseInsensitive) == 0)
            mv::vcl::guarded([this] { Zum_Teil(); });
    };

    pm_Reservierungen = new QMenu(this);
    pm_Reservierungen->setObjectName(QStringLiteral("pm_Reservierungen"));
    // The entry triggers the action instead of calling the method, so the menu takes the same way
    // as the button, including the check of the user's right.
    mi_Aendern = pm_Reservierungen->addAction(QStringLiteral("Ändern"), this, [this] { Action_Aendern->trigger(); });
    mi_Loeschen = pm_Reservierungen->addAction(QStringLiteral("Löschen"), this, [this] { Action_Loeschen->trigger(); });
    QMenu* verzweigung = pm_Reservierungen->addMenu(QStringLiteral("Verzweigung"));
    // No action stands behind the branch entries, so they need their own guard against exceptions.
    mi_ZumTeil = verzweigung->addAction(QStringLiteral("zum Teil"), this, [this] { mv::vcl::guarded([this] { Zum_Teil(); }); });
    mi_ZumAuftrag =
        verzweigung->addAction(QStringLiteral("zum Auftrag"), this, [this] { mv::vcl::guarded([this] { Zum_Auftrag(); }); });
    pm_Reservierungen->addSeparator();
    mi_AlleSelektieren = pm_Reservierungen->addAction(QStringLiteral("Alle Selektieren"), this, [this] {
        grd_Liste->SelectAll();
    });
    mi_SelektionAufheben = pm_Reservierungen->addAction(QStringLiteral("Selektion aufheben"), this, [this] {
        grd_Liste->SelectNone();
    });
    // The wording of the branch entries depends on the current row, so it is set anew each time
    // the menu is about to open.
    connect(pm_Reservierungen, &QMenu::aboutToShow, this, [this] { menueBeschriften(); });
    grd_Liste->PopupMenu = pm_Reservierungen;
}

// --- filters --------------------------------------------------------------------------------

TReservierungsFilter TFReservierungen::Filter() const
{
    // Read from the fields afresh at each call, so nothing is kept that could differ from what the
    // user sees. Empty fields arrive as 0, an empty text or whatever the date helper gives for an
    // empty date.
    TReservierungsFilter f;
    f.VonDatum = fensterbau::datum(VonDatum);
    f.BisDatum = fensterbau::datum(edBisDatum);
    // "Egal" gives a null string, which means that both kinds are wanted.
    f.TeileArt = cbTeileArt->currentIndex() == 1   ? QStringLiteral("A")
                 : cbTeileArt->currentIndex() == 2 ? QStringLiteral("M")
                                                   : QString();
    f.AuftragNr = zahl(edAuftragNr);
    f.AufPos = zahl(edAuftragPos);
    f.TeileNr = edTeileNr->text().trimmed();
    // a bound value: quotes and apostrophes are plain characters here, only
    // the joker setting applies
    if (_dataGlobal && !f.TeileNr.isEmpty())
        f.TeileNr = _dataGlobal->_Joker_Umsetzen(f.TeileNr);
    f.Status = cbStatus->currentIndex();
    f.BisTermin = fensterbau::datum(BisTermin);
    return f;
}

// Supplies the list query with its conditions and the values bound to them by name. Whatever is
// put into the text as a placeholder needs its value in the map.
void TFReservierungen::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // the window opens with an empty list: "Aktualisieren" (or the opener's
    // filters) fill it
    if (m_leerStarten) {
        // The flag is dropped at the first call, so only the first query is empty and the next one
        // uses the filter. A condition that is never true still lets the statement run and deliver
        // its columns.
        m_leerStarten = false;
        Sql << QStringLiteral("1 = 0");
        return;
    }
    reservierungen::Bedingungen(Filter(), Sql, Werte);
}

QString TFReservierungen::Reihenfolge() const
{
    // The base's order counts unless it is the default one. After "Termin" was handed over, "order
    // by OBERAUFNR" becomes "order by LR.TERMIN"; any other order from the panel is returned
    // unchanged. The default is recognised by its exact text, so it must match the first sort
    // entry of the constructor.
    const QString basis = TFListenfenster::Reihenfolge();
    // the user's own choice in the sort panel wins over the handed-over one
    if (!m_sortierung.isEmpty() && basis == QStringLiteral("order by OBERAUFNR"))
        return QStringLiteral("order by ") + m_sortierung;
    return basis;
}

// Takes the name shown in the sort panel, for instance " termin ", trimmed and without regard to
// case. An unknown name keeps the previous choice. The order takes effect with the next query, as
// nothing is reloaded here.
void TFReservierungen::_Sortierung_Setzen(const QString& Anzeige)
{
    static const QList<QPair<QString, QString>> felder{{QStringLiteral("Auftrag"), QStringLiteral("OBERAUFNR")},
                                                      {QStringLiteral("Termin"), QStringLiteral("LR.TERMIN")},
                                                      {QStringLiteral("Reservierungsnummer"), QStringLiteral("LR.NUMMER")}};
    for (const auto& f : felder)
        if (f.first.compare(Anzeige.trimmed(), Qt::CaseInsensitive) == 0)
            m_sortierung = f.second;
}

// Only the fields are emptied; the list keeps its rows until it is loaded again.
void TFReservierungen::Filter_Loeschen()
{
    fensterbau::datumLeeren(VonDatum);
    fensterbau::datumLeeren(edBisDatum);
    cbTeileArt->setCurrentIndex(0);
    edTeileNr->clear();
    edAuftragNr->clear();
    edAuftragPos->clear();
}

int TFReservierungen::TeileArtIndex() const { return cbTeileArt->currentIndex(); }
void TFReservierungen::SetTeileArtIndex(int i)
{
    // An index outside the list, -1 included, is ignored. The box therefore keeps a valid entry,
    // and a caller cannot remove the choice by accident.
    if (i >= 0 && i < cbTeileArt->count())
        cbTeileArt->setCurrentIndex(i);
}
int TFReservierungen::StatusIndex() const { return cbStatus->currentIndex(); }
void TFReservierungen::SetStatusIndex(int i)
{
    // Same rule as for the part kind: with three entries only 0 to 2 are accepted.
    if (i >= 0 && i < cbStatus->count())
        cbStatus->setCurrentIndex(i);
}
QString TFReservierungen::TeileNr() const { return edTeileNr->text(); }
void TFReservierungen::SetTeileNr(const QString& s) { edTeileNr->setText(s); }
int TFReservierungen::AuftragNr() const { return zahl(edAuftragNr); }
// Zero and negative numbers empty the field, and the getter reads an empty field as 0, so a value
// of 0 survives writing and reading. The position below works the same way.
void TFReservierungen::SetAuftragNr(int n) { edAuftragNr->setText(n > 0 ? QString::number(n) : QString()); }
int TFReservierungen::AufPos() const { return zahl(edAuftragPos); }
void TFReservierungen::SetAufPos(int n) { edAuftragPos->setText(n > 0 ? QString::number(n) : QString()); }
// The field knows only a day, so the time is always the start of that day. An invalid date gives
// an invalid date-time, which the setter turns into an empty field again.
QDateTime TFReservierungen::BisDatum() const { return fensterbau::datum(edBisDatum).startOfDay(); }
void TFReservierungen::SetBisDatum(const QDateTime& d)
{
    if (d.isValid())
        edBisDatum->setDate(d.date());
    else
        fensterbau::datumLeeren(edBisDatum);
}

// --- loading --------------------------------------------------------------------------------

bool TFReservierungen::_ReservierungLaden()
{
    // Question, optional display of the statement, then the load itself. The result is false when
    // the user stops at one of the first two or the load fails; in the first two cases nothing has
    // been read yet.
    const TReservierungsFilter f = Filter();
    // The question comes only when the filter narrows nothing; with a filter set, the second half
    // of the condition is not evaluated and no box appears.
    if (!reservierungen::Eingegrenzt(f)
        && mv::vcl::messageDlg(QStringLiteral("Es wurden keine Filtereinstellungen gesetzt.\rDie Abfrage könnte eine Weile "
                                              "dauern.\rMöchten Sie fortsetzen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrNo)
        return false;
    if (zQuorSQLAnzeige()) {
        // the statement as the list runs it, its values bound by name
        QStringList bedingungen{QStringLiteral("(") + reservierungen::Grundbedingung() + QStringLiteral(")")};
        QVariantMap werte;
        // Calls the module's function directly and not the method of the same name, because that
        // one would use up the flag for the empty start merely for showing the text.
        reservierungen::Bedingungen(f, bedingungen, werte);
        // Gives "where (basic condition)", with each further condition on a line of its own after
        // "and". The brackets keep an "or" within the basic condition from swallowing the others.
        QStringList sql{reservierungen::Select(), QStringLiteral("where ") + bedingungen.join(QStringLiteral("\r\n  and "))};
        if (const QString r = Reihenfolge(); !r.isEmpty())
            sql << r;
        QStringList parameter;
        // The statement holds only placeholders, so the values are listed beneath it as ":name =
        // value", sorted by name because the map keeps its keys in order.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            parameter << QStringLiteral(":%1 = %2").arg(it.key(), it.value().toString());
        // The user can stop here after reading the statement; the list then stays as it is.
        if (!_SQL_Anzeigen(true, sql.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + parameter.join(QStringLiteral("\r\n"))))
            return false;
    }
    try {
        // a fresh read of what others committed meanwhile
        transaktionFestschreiben(ta_Liste);
        Aktualisieren();
    } catch (const std::exception& e) {
        reservierungsFehler(QStringLiteral("TFReservierungen._ReservierungLaden"),
                            QStringLiteral("Fehler beim Ermitteln der Reservierungen."), datenzugriff::fehlerText(e), &e);
        return false;
    }
    return true;
}

// --- change, delete, branch ------------------------------------------------------------------

void TFReservierungen::Satz_Aendern(const QString&)
{
    // The key handed in is not needed, since the method reads the current row itself.
    _ReservierungAendern();
}

void TFReservierungen::_ReservierungAendern()
{
    // Without a row or a key there is nothing to edit, and reading the fields below would have no
    // record to refer to.
    if (grd_Liste->Count() == 0 || Aktueller_Schluessel().isEmpty())
        return;
    const int nr = Aktueller_Schluessel().toInt();
    try {
        // The whole record is collected, not just the two fields that can be edited, because
        // saving gets a complete record. The kind codes are trimmed, so that a padded "A " still
        // matches the code "A" of the combo box.
        reservierungen::TReservierung s;
        s.NUMMER = nr;
        s.DATUM = qry_Liste->fieldByName(QStringLiteral("DATUM")).asDateTime();
        s.TEILEART = grd_Liste->GetAsString(QStringLiteral("TEILEART")).trimmed();
        s.TEILENR = grd_Liste->GetAsString(QStringLiteral("TEILENR"));
        s.OBERAUFNR = qry_Liste->fieldByName(QStringLiteral("OBERAUFNR")).asInteger();
        s.OBERAUFPOS = qry_Liste->fieldByName(QStringLiteral("OBERAUFPOS")).asInteger();
        s.OBERAUFART = grd_Liste->GetAsString(QStringLiteral("OBERAUFART")).trimmed();
        s.RESERVIERUNGSMENGE = qry_Liste->fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asFloat();
        s.TERMIN = qry_Liste->fieldByName(QStringLiteral("TERMIN")).asDateTime();
        s.BENUTZER = grd_Liste->GetAsString(QStringLiteral("BENUTZER"));
        // Created without an owner, so this method has to free it. The results of the modal run
        // are picked up before that.
        auto* d = mv::vcl::createForm<TFReservierungBearbeiten>(nullptr);
        d->Setzen(s, grd_Liste->GetAsString(QStringLiteral("SUCHNAME")),
                  qry_Liste->fieldByName(QStringLiteral("ZUTEILUNGSMENGE")).asFloat());
        const int ergebnis = d->showModal();
        // The dialog closes itself on saving and on cancelling and may already be on its way out;
        // it is freed only if that has not begun, since a second release would hit a dying object.
        if (!d->isDestroying() && !d->isReleased())
            d->free();
        // other windows showing reservations read the change
        if (ergebnis == mv::vcl::mrOk)
            TAenderungsdienst::Instanz().Melden(Satzart(), QString::number(nr), TAenderung::Geaendert, this);
    } catch (const std::exception& e) {
        reservierungsFehler(QStringLiteral("TFReservierungen._ReservierungAendern"),
                            QStringLiteral("Es ist ein Problem beim Laden der Reservierung aufgetreten."),
                            datenzugriff::fehlerText(e), &e);
    }
    // Also reached after a cancel or an error, so the list shows the stored state in either case.
    // Reading again loses the position, hence the search for the edited number afterwards.
    Aktualisieren();
    grd_Liste->Locate(QStringLiteral("NUMMER"), nr);
}

void TFReservierungen::Satz_Loeschen(const QString&)
{
    // Deletes what is marked and not the single key passed in, so both ways into deleting behave
    // alike.
    Loeschen_Markierte();
}

void TFReservierungen::Loeschen_Markierte()
{
    // The row count is checked first, so an empty list goes straight to the message below.
    const QStringList schluessel = grd_Liste->Count() > 0 ? Gewaehlte_Schluessel() : QStringList();
    if (schluessel.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurde kein Satz ausgewählt."), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString frage = schluessel.size() == 1 ? QStringLiteral("Möchten Sie den ausgewählten Satz löschen?")
                                                 : QStringLiteral("Möchten Sie die ausgewählten Sätze löschen?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes) {
        QList<int> nummern;
        for (const QString& s : schluessel)
            nummern << s.toInt();
        QString fehler;
        // Deletes in a transaction of its own and returns how many rows are gone. A failure comes
        // back in the text variable, not as an exception.
        const int geloescht = reservierungen::Loeschen(ta_Schreiben, nummern, fehler);
        // Takes the first entries of the list as the deleted ones: with three numbers and a result
        // of 2, the changes of numbers 0 and 1 are announced. This holds only as long as the
        // deletion goes through the numbers in the given order and stops at the first failure.
        for (int i = 0; i < geloescht; ++i)
            TAenderungsdienst::Instanz().Melden(Satzart(), QString::number(nummern.at(i)), TAenderung::Geloescht, this);
        if (!fehler.isEmpty())
            reservierungsFehler(QStringLiteral("TFReservierungen.btn_LoeschenClick"),
                                QStringLiteral("Es ist ein Problem beim Löschen der Reservierung aufgetreten."), fehler);
    }
    // Runs after a declined question too, which merely reads the same rows again.
    Aktualisieren();
}

QStringList TFReservierungen::Druckschluessel() const
{
    // Both lists are filled in one pass. With rows 5, 7 and 9 and only 7 marked, the result is 7;
    // with none marked it is 5, 7 and 9, in the order of the display.
    QStringList markiert;
    QStringList alle;
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        const QString k = grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).trimmed();
        // A row without a number cannot be printed, and a number that appears in several rows is
        // taken only once, at its first position.
        if (k.isEmpty() || alle.contains(k))
            continue;
        alle << k;
        mv::comp::TwowDBGridNode n;
        // The mark is kept per record and not per display line, so the line is translated first. A
        // negative number means that no record belongs to the line, which then counts as not
        // marked.
        const int satz = grd_Liste->DataLink().RecNoOfIndex(i);
        if (satz >= 0 && grd_Liste->DataLink().GetNodeByRecNo(satz, n) && n.Selected)
            markiert << k;
    }
    return markiert.isEmpty() ? alle : markiert;
}

void TFReservierungen::Liste_Drucken()
{
    // The keys are fixed before the print service is called, so the report covers the rows that
    // were marked at the click.
    const QStringList schluessel = Druckschluessel();
    if (schluessel.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // The print service is registered from outside this window; where it is absent the click ends
    // without printing.
    if (_Listendienst_Da(Listendienste().Drucken))
        Listendienste().Drucken(this, {QStringLiteral("Reservierungen;1")}, schluessel);
}

void TFReservierungen::menueBeschriften()
{
    // On an empty list both codes stay empty, and the entries fall back to the neutral "zum Teil"
    // and "zum Auftrag". The same happens for part kinds other than "M" and "A".
    const QString teil = grd_Liste->Count() > 0 ? grd_Liste->GetAsString(QStringLiteral("TEILEART")).trimmed() : QString();
    const QString auftrag =
        grd_Liste->Count() > 0 ? grd_Liste->GetAsString(QStringLiteral("OBERAUFART")).trimmed() : QString();
    mi_ZumTeil->setText(teil == QLatin1String("M")   ? QStringLiteral("zum Material")
                        : teil == QLatin1String("A") ? QStringLiteral("zum Artikel")
                                                     : QStringLiteral("zum Teil"));
    mi_ZumAuftrag->setText(auftrag == QLatin1String("K")   ? QStringLiteral("zum Kundenauftrag")
                           : auftrag == QLatin1String("F") ? QStringLiteral("zum Fertigungsauftrag")
                           : auftrag == QLatin1String("T") ? QStringLiteral("zum Topsauftrag")
                                                           : QStringLiteral("zum Auftrag"));
}

void TFReservierungen::Zum_Teil()
{
    if (grd_Liste->Count() == 0)
        return;
    // The trimmed number serves as the key for opening the window; a row without one leads
    // nowhere.
    const QString nr = grd_Liste->GetAsString(QStringLiteral("TEILENR")).trimmed();
    if (nr.isEmpty())
        return;
    // the launcher opens the part's window with the number as its key
    if (grd_Liste->GetAsString(QStringLiteral("TEILEART")).trimmed() == QLatin1String("M"))
        _Material_Oeffnen_Text(nr);
    else
        _Artikel_Oeffnen(nr, 0, 0);
}

void TFReservierungen::Zum_Auftrag()
{
    if (grd_Liste->Count() == 0)
        return;
    // Zero or less means that the reservation names no order, so no window is opened.
    const int nr = qry_Liste->fieldByName(QStringLiteral("OBERAUFNR")).asInteger();
    if (nr <= 0)
        return;
    // The kind decides which window gets the number; a code other than the three below opens
    // nothing.
    const QString art = grd_Liste->GetAsString(QStringLiteral("OBERAUFART")).trimmed();
    if (art == QLatin1String("K"))
        _Auftrag_Oeffnen(nr);
    else if (art == QLatin1String("F"))
        _Lagerauftrag_Oeffnen(nr);
    else if (art == QLatin1String("T"))
        _TopsAuftrag_Oeffnen(nr);
}

// --- edit dialog ----------------------------------------------------------------------------

TFReservierungBearbeiten::TFReservierungBearbeiten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FReservierungBearbeiten"));
    setClassName(QStringLiteral("TFReservierungBearbeiten"));
    setCaption(QStringLiteral("Reservierung bearbeiten"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(460, 420);
    // A transaction of the dialog's own, so saving does not touch the one the list reads with.
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // Creates a named field that can be read and copied but not changed. Together with the two
    // disabled boxes this leaves only quantity and date open to the user.
    auto nurLesen = [this](const char* name) {
        auto* e = benannt(new QLineEdit(this), name);
        e->setReadOnly(true);
        return e;
    };
    edNummer = nurLesen("edNummer");
    edDatum = nurLesen("edDatum");
    cbTeileArt = benannt(new QComboBox(this), "cbTeileArt");
    // The text is what the user sees, the code is kept as the entry's data; saving writes the
    // code.
    for (const auto& t : teilearten())
        cbTeileArt->addItem(t.first, t.second);
    cbTeileArt->setEnabled(false);
    edTeileNr = nurLesen("edTeileNr");
    edAuftragNr = nurLesen("edAuftragNr");
    edAuftragPos = nurLesen("edAuftragPos");
    cbAuftragArt = benannt(new QComboBox(this), "cbAuftragArt");
    for (const auto& a : auftragsarten())
        cbAuftragArt->addItem(a.first, a.second);
    cbAuftragArt->setEnabled(false);
    edKunde = nurLesen("edKunde");
    edMenge = benannt(new QDoubleSpinBox(this), "edMenge");
    // Set before the range and the value, because the box rounds to this many places: 2.3456 would
    // be shown as 2.346.
    edMenge->setDecimals(3);
    // The box clamps to these limits, so a negative quantity can be neither typed nor set.
    edMenge->setRange(0, 999999999);
    edTermin = fensterbau::datumsfeld(this, "edTermin");
    edBenutzer = nurLesen("edBenutzer");
    edZuteilung = nurLesen("edZuteilung");
    f->addRow(QStringLiteral("Nummer"), edNummer);
    f->addRow(QStringLiteral("Datum"), edDatum);
    f->addRow(QStringLiteral("Teileart"), cbTeileArt);
    f->addRow(QStringLiteral("Teilenummer"), edTeileNr);
    f->addRow(QStringLiteral("Auftrag"), edAuftragNr);
    f->addRow(QStringLiteral("Position"), edAuftragPos);
    f->addRow(QStringLiteral("Auftragsart"), cbAuftragArt);
    f->addRow(QStringLiteral("Kunde"), edKunde);
    f->addRow(QStringLiteral("Reservierungsmenge"), edMenge);
    f->addRow(QStringLiteral("Termin"), edTermin);
    f->addRow(QStringLiteral("Benutzer"), edBenutzer);
    f->addRow(QStringLiteral("Zuteilung"), edZuteilung);
    v->addLayout(f);
    auto* k = new QHBoxLayout;
    btn_Speichern = fensterbau::knopf(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addStretch();
    k->addWidget(btn_Speichern);
    k->addWidget(btn_Abbrechen);
    v->addLayout(k);
    setCancelButton(btn_Abbrechen);
    btn_Speichern->setDefault(true);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { _Reservierung_Speichern(); });
    // Qt has separate codes for the main Return key and the one on the keypad. As shortcuts of the
    // dialog they save from whichever field has the focus.
    for (const int taste : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(new QShortcut(QKeySequence(taste), this), &QShortcut::activated, this, [this] { _Reservierung_Speichern(); });
    // The result is set before closing, so that showModal() returns "cancel" and the list
    // announces no change.
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    edMenge->setFocus();
}

// Has to be called before the dialog is shown. The full record is kept as the basis for saving, so
// whatever the dialog does not let the user change goes back as it came.
void TFReservierungBearbeiten::Setzen(const reservierungen::TReservierung& Satz, const QString& Kunde, double Zuteilung)
{
    m_satz = Satz;
    setCaption(QStringLiteral("Reservierung %1").arg(Satz.NUMMER));
    edNummer->setText(QString::number(Satz.NUMMER));
    edDatum->setText(Satz.DATUM.isValid() ? Satz.DATUM.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString());
    // A code outside the list gives -1 and an empty box; saving recognises this and keeps the old
    // code.
    cbTeileArt->setCurrentIndex(cbTeileArt->findData(Satz.TEILEART));
    edTeileNr->setText(Satz.TEILENR);
    edAuftragNr->setText(QString::number(Satz.OBERAUFNR));
    edAuftragPos->setText(QString::number(Satz.OBERAUFPOS));
    cbAuftragArt->setCurrentIndex(cbAuftragArt->findData(Satz.OBERAUFART));
    edKunde->setText(Kunde);
    edMenge->setValue(Satz.RESERVIERUNGSMENGE);
    // A reservation without a date has to show an empty field; otherwise the date left in the
    // field would be saved with the record.
    if (Satz.TERMIN.isValid())
        edTermin->setDate(Satz.TERMIN.date());
    else
        fensterbau::datumLeeren(edTermin);
    edBenutzer->setText(Satz.BENUTZER);
    // For display only and not read back: 1234.5 becomes "1.234,50", whatever language the system
    // is set to.
    edZuteilung->setText(QLocale(QLocale::German).toString(Zuteilung, 'f', 2));
}

bool TFReservierungBearbeiten::_Reservierung_Speichern()
{
    // Works on a copy, so a failed attempt leaves the kept record unchanged and the user can
    // correct the entry and save again.
    reservierungen::TReservierung s = m_satz;
    s.RESERVIERUNGSMENGE = edMenge->value();
    const QDate termin = fensterbau::datum(edTermin);
    // An emptied field is saved as an invalid date-time, that is, as a reservation without a date.
    s.TERMIN = termin.isValid() ? termin.startOfDay() : QDateTime();
    // the kinds as the lists show them (a kind outside the lists stays as it was)
    if (cbTeileArt->currentIndex() >= 0)
        s.TEILEART = cbTeileArt->currentData().toString();
    // Without a chosen entry the code from the kept record stays, as with the part kind above.
    if (cbAuftragArt->currentIndex() >= 0)
        s.OBERAUFART = cbAuftragArt->currentData().toString();
    try {
        reservierungen::Speichern(ta_Lokal, s);
    } catch (const std::exception& e) {
        reservierungsFehler(QStringLiteral("FReservierungBearbeiten._Reservierung_Speichern"),
                            QStringLiteral("Es ist ein Problem beim Speichern der Reservierung aufgetreten."),
                            datenzugriff::fehlerText(e), &e);
        // The dialog stays open with the user's entries, since neither a result nor a close has
        // been requested yet.
        return false;
    }
    // Set only after the record was stored, because the list takes this result as the sign to
    // announce the change to other windows. It has to precede the close, which ends the modal run.
    setModalResult(mv::vcl::mrOk);
    close();
    return true;
}
