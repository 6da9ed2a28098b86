// The positions grid of the order form: keys, title buttons, colours, the
// popup menu, the position navigation and the bulk changes of discount and
// dates.
#include <QBrush>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPen>
#include <QPushButton>

#include "admin/settings/rasterhilfen.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/aktionen/qualitaetsbelege.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/auftragsform/positionsregeln.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;


// Drives the positions grid: rasterBinden ties its events, popup and navigation buttons to the
// form, and the other methods answer them. Title clicks and double clicks on the article number
// meet in titelKnopf, keys go through rasterTaste, and both lead to textBearbeiten, while each
// painted cell asks zellfarben for its colours. All of them work on QAufpos and its current row,
// so code that walks the rows has to find its way back by NUMMER. The bulk changes save the
// current row first; the discount is posted row by row through the dataset, the dates are written
// by SQL and then read again.
void TFAuftrag::rasterBinden()
{
    brAufpos->SetFixedColumns(1);
    // An entry is the shown text, a tab and the stored value, so "Artikel" is kept as A, the value
    // the colour and discount code tests for. Entries without a tab are stored as they are shown.
    _Raster_Auswahl(brAufpos, QStringLiteral("PREISART"),
                    {QStringLiteral("Artikel\tA"), QStringLiteral("Preis\tP"), QStringLiteral("Text\tT")});
    _Raster_Auswahl(brAufpos, QStringLiteral("TYP"),
                    {QStringLiteral("\t"), QStringLiteral("Sperre"), QStringLiteral("Storno"), QStringLiteral("Freigabe"),
                     QStringLiteral("Geprüft")});
    _Raster_Auswahl(brAufpos, QStringLiteral("PLANFAUSERKZ"),
                    {QStringLiteral("aktualis."), QStringLiteral("löschen"), QStringLiteral("OK"),
                     QStringLiteral("GELÖSCHT")});
    brAufpos->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { titelKnopf(spalte); });
    };
    brAufpos->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte.toUpper() == QLatin1String("ARTIKELNR"))
            mv::vcl::guarded([this] { titelKnopf(QStringLiteral("ARTIKELNR")); });
        // a cell editor the double click opened keeps the keys
        const QWidget* fokus = window()->focusWidget();
        // Focus is taken only if it lies nowhere, on the grid itself or outside it. A child of the
        // grid that has it is an open editor and would lose its input.
        if (!fokus || fokus == brAufpos || !brAufpos->isAncestorOf(fokus))
            brAufpos->setFocus();
    };
    // Clicks in the title band are left out, since they arrive through OnTitleClick. Below it, a
    // left click on the complaint column opens the choice of complaint orders.
    brAufpos->OnMouseDown = [this](mv::comp::TwowCustomDBGrid& g, QMouseEvent& e) {
        if (e.button() != Qt::LeftButton || e.position().y() <= g.TitleBandHeight())
            return;
        const mv::comp::TwowDBGridColumn* c = g.Columns().ColumnAtPosition(g.CellCursorColumn());
        if (c && c->FieldName().toUpper() == QLatin1String("REKLVORHANDEN"))
            mv::vcl::guarded([this] { reklamationsauftraegeZeigen(); });
    };
    // Leaving the grid stores the current position.
    brAufpos->OnExit = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Aufpos_Speichern(); }); };
    // The field name is put in upper case because zellfarben compares with upper-case names. The
    // cast requires that the grid is a TwowDBGrid.
    brAufpos->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                        QPen& stift, QFont& schrift, bool&) {
        zellfarben(*static_cast<mv::comp::TwowDBGrid*>(&g), c.FieldName().toUpper(), pinsel, stift, schrift);
    };
    brAufpos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt before it is shown, so its entries fit the row that is current now.
    connect(brAufpos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        mv::vcl::guarded([this] { popupOeffnen(); });
        PopGrid->popup(brAufpos->mapToGlobal(p));
    });
    // Takes the dataset step as a member pointer, so one lambda serves all four buttons. Whether
    // the dataset is open is tested at the click, not when the button is bound.
    const auto navi = [this](QPushButton* b, void (mv::db::DataSet::*schritt)()) {
        connect(b, &QPushButton::clicked, this, [this, schritt] {
            mv::vcl::guarded([this, schritt] {
                if (QAufpos->active())
                    (QAufpos->*schritt)();
            });
        });
    };
    navi(btn_AufPosFirst, &mv::db::DataSet::first);
    navi(btn_AufPosPrior, &mv::db::DataSet::prior);
    navi(btn_AufPosNext, &mv::db::DataSet::next);
    navi(btn_AufPosLast, &mv::db::DataSet::last);
}

// Handles the form's keys before the grid does. The event is accepted at the start; a case that
// returns has consumed the key, while a break reaches the end, where it is handed back to the
// grid.
void TFAuftrag::rasterTaste(QKeyEvent& e)
{
    e.setAccepted(true);
    switch (e.key()) {
    case Qt::Key_Escape:
        edt_suchtxt->setFocus();
        return;
    case Qt::Key_Insert:
        // no row is inserted by key
        return;
    case Qt::Key_F8:
        mv::vcl::guarded([this] { artikelHinzufuegen(); });
        return;
    case Qt::Key_F9:
        mv::vcl::guarded([this] { mengenkontraktHinzufuegen(); });
        return;
    // The column under the cell cursor decides. The two remark columns open their own text, a
    // column with inline editing is edited in place, and everything else, no column included,
    // falls back to the article description.
    case Qt::Key_F2:
        mv::vcl::guarded([this] {
            const mv::comp::TwowDBGridColumn* c = brAufpos->Columns().ColumnAtPosition(brAufpos->CellCursorColumn());
            const QString spalte = c ? c->FieldName().toUpper() : QString();
            if (spalte == QLatin1String("BEMERKUNG"))
                textBearbeiten(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
            else if (spalte == QLatin1String("PRODUKTIONSBEMERKUNG"))
                textBearbeiten(QStringLiteral("PRODUKTIONSBEMERKUNG"), QStringLiteral("Produktions-Info"));
            else if (spalte == QLatin1String("ARTIKELBEZ") || !c || !c->InlineEdit)
                textBearbeiten(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung"));
            else
                // a date, a quantity, a price: edited in its cell
                brAufpos->StartInlineEdit(*const_cast<mv::comp::TwowDBGridColumn*>(c));
        });
        return;
    case Qt::Key_F3: {
        // the two descriptions take turns at the same place
        mv::comp::TwowDBGridColumn* de = brAufpos->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ"));
        // The columns are searched by field name, which also finds them when they are hidden.
        mv::comp::TwowDBGridColumn* fremd = nullptr;
        for (int i = 0; i < brAufpos->Columns().Count(); ++i)
            if (brAufpos->Columns().Items(i)->FieldName() == QLatin1String("ARTIKELBEZ_FREMDSPRACHE"))
                fremd = brAufpos->Columns().Items(i);
        if (!de)
            for (int i = 0; i < brAufpos->Columns().Count(); ++i)
                if (brAufpos->Columns().Items(i)->FieldName() == QLatin1String("ARTIKELBEZ"))
                    de = brAufpos->Columns().Items(i);
        // Both columns must exist. The new state is derived from the German column alone, so
        // exactly one is visible afterwards, even if both or neither were before.
        if (de && fremd) {
            const bool deutsch = de->Visible();
            de->SetVisible(!deutsch);
            fremd->SetVisible(deutsch);
        }
        return;
    }
    // Only the last row or an empty grid adds a position: with three rows, Down on row 3 appends
    // and on row 2 merely moves on. A row being edited, a read-only grid or a refused right leaves
    // the key to the grid.
    case Qt::Key_Down:
        // below the last row the grid adds a position, as a data grid does
        if (QAufpos->active() && Auftragsnummer() > 0 && !QAufpos->isEditing()
            && (QAufpos->isEmpty() || QAufpos->recNo() == QAufpos->recordCount()) && !brAufpos->ReadOnly
            && !m_rechtVerweigert.contains(brAufpos->objectName())) {
            mv::vcl::guarded([this] { QAufpos->append(); });
            return;
        }
        break;
    default:
        break;
    }
    e.setAccepted(false);
}

// Edits one text field of the current position in a dialog, which is given the dataset and the
// field name, and then saves the position. Titel also ends the sentence "Bearbeiten Sie hier die
// ...", so it has to be a noun that goes with that article.
void TFAuftrag::textBearbeiten(const QString& Feld, const QString& Titel)
{
    if (!positionenVorhanden()) {
        keinePositionMelden();
        return;
    }
    QString text;
    _Text_Bearbeiten(this, Titel, Titel, QStringLiteral("Bearbeiten Sie hier die ") + Titel + QStringLiteral("."),
                     nullptr, 1, QAufpos, Feld, text);
    _Aufpos_Speichern();
    brAufpos->setFocus();
}

// Decides by field name what a title button does; a column without a branch here does nothing. The
// double click on an article number comes through here as well.
void TFAuftrag::titelKnopf(const QString& Spalte)
{
    const QString spalte = Spalte.toUpper();
    // For the branches that need a row: tells the user when there is none, so the caller only has
    // to stop.
    const auto mitPositionen = [this] {
        if (positionenVorhanden())
            return true;
        keinePositionMelden();
        return false;
    };
    if (spalte == QLatin1String("AUFPOS")) {
        // in place of the indicator: with no fixed column the position
        // number can be edited
        brAufpos->SetFixedColumns(brAufpos->FixedColumns() == 0 ? 1 : 0);
        return;
    }
    if (spalte == QLatin1String("ARTIKELNR")) {
        const QString artikel = posFeld("ARTIKELNR").trimmed();
        if (!artikel.isEmpty())
            _Artikel_Oeffnen(artikel, -1, -1);
        return;
    }
    if (spalte == QLatin1String("ARTIKELBEZ")) {
        if (mitPositionen())
            textBearbeiten(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung"));
        return;
    }
    if (spalte == QLatin1String("BEMERKUNG")) {
        if (mitPositionen())
            textBearbeiten(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung für Auftragsposition"));
        return;
    }
    if (spalte == QLatin1String("PRODUKTIONSBEMERKUNG")) {
        if (mitPositionen())
            textBearbeiten(QStringLiteral("PRODUKTIONSBEMERKUNG"), QStringLiteral("Produktions-Info"));
        return;
    }
    if (spalte == QLatin1String("REKLVORHANDEN")) {
        // Anything but N opens the complaint form, an empty value included.
        if (mitPositionen() && posFeld("REKLAMATION") != QLatin1String("N"))
            formularOeffnen(QStringLiteral("TFReklamation"));
        return;
    }
    // Both columns hold an order number under their own field name, so one branch can read
    // whichever was clicked. An empty field converts to 0 and opens nothing.
    if (spalte == QLatin1String("RAAUFTRAGNR") || spalte == QLatin1String("REKLA_AUFTRAGNR")) {
        if (!mitPositionen())
            return;
        const int nr = posFeld(qPrintable(spalte)).toInt();
        if (nr > 0)
            _Auftrag_Oeffnen(nr);
        return;
    }
    if (spalte == QLatin1String("ANGEBOTNR")) {
        if (!mitPositionen())
            return;
        const int nr = posFeld("ANGEBOTNR").toInt();
        if (nr > 0)
            _Angebot_Oeffnen(nr);
        return;
    }
    if (spalte == QLatin1String("BELEGE")) {
        // An empty or unreadable count converts to 0 and ends with the message.
        if (posFeld("BELEGE").toInt() > 0)
            formularOeffnen(QStringLiteral("TFAuftragBelege"));
        else
            messageDlg(QStringLiteral("Diese Position hat keine Belege, die angezeigt werden können."),
                       MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (spalte == QLatin1String("RABATT")) {
        // The grid's right is checked before the question is asked, because the change reaches
        // other rows than the current one.
        if (mitPositionen() && rechtPruefen(brAufpos))
            rabattUebertragen();
        return;
    }
    if (spalte == QLatin1String("TERMIN") || spalte == QLatin1String("INTERNERTERMIN")) {
        if (mitPositionen() && rechtPruefen(brAufpos))
            terminUebertragen(spalte == QLatin1String("TERMIN"));
        return;
    }
}

// Copies the discount of the current position to the article positions after it. The rows are
// collected first and changed in a second pass.
void TFAuftrag::rabattUebertragen()
{
    if (messageDlg(QStringLiteral("Sollen alle nachfolgenden Auftragspositionen den Rabattwert der aktuellen "
                                  "Auftragsposition erhalten?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Aufpos_Speichern();
    // Read after the save, so a discount just typed is the one handed on.
    const int start = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    const double rabatt = QAufpos->fieldByName(QStringLiteral("RABATT")).asDouble();
    QAufpos->disableControls();
    QList<int> nummern;
    // Starts at the current row, without first(), and so leaves earlier positions alone. With rows
    // A, A, T, A and the second one current, the second and fourth are collected; the text row is
    // skipped.
    for (; !QAufpos->eof(); QAufpos->next())
        if (QAufpos->fieldByName(QStringLiteral("PREISART")).asString() == QLatin1String("A"))
            nummern << QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    QAufpos->enableControls();
    // each row is posted on its own: the post re-reads the positions
    for (int nummer : std::as_const(nummern)) {
        // A number that is no longer among the rows after a re-read is passed over.
        if (!QAufpos->locate(QStringLiteral("NUMMER"), nummer))
            continue;
        QAufpos->edit();
        QAufpos->fieldByName(QStringLiteral("RABATT")).setAsDouble(rabatt);
        QAufpos->post();
    }
    // Posting has moved the cursor, so the user is brought back to the starting row.
    QAufpos->locate(QStringLiteral("NUMMER"), start);
}

// Sets one date on a range of positions: the customer's date if Termin is true, otherwise the
// internal one. A new customer date can pull the internal date along.
void TFAuftrag::terminUebertragen(bool Termin)
{
    const int nummer = QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    _Aufpos_Speichern();
    bool disponiert = false;
    QAufpos->disableControls();
    // Looks at every position of the order, whatever range is chosen later. The cursor is restored
    // before the controls are switched on again, so the grid does not show the walk.
    for (QAufpos->first(); !QAufpos->eof(); QAufpos->next())
        disponiert = disponiert || QAufpos->fieldByName(QStringLiteral("DISPONIERT")).asString() == QLatin1String("J");
    QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    QAufpos->enableControls();
    if (disponiert
        && messageDlg(QStringLiteral("Achtung: Mindestens eine Auftragsposition ist bereits disponiert.\r\n\r\nHinweis: "
                                     "Prüfungen zur Terminänderung werden nicht durchgeführt.\r\n\r\nSoll der Vorgang "
                                     "fortgesetzt werden?"),
                      MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // The range offered runs from the first to the last row and covers the whole order as long as
    // the rows are sorted by AUFPOS.
    QAufpos->first();
    int von = QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger();
    QAufpos->last();
    int bis = QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger();
    QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    QDateTime datum = QDateTime(QDate::currentDate(), QTime(0, 0));
    if (!_Termin_Aendern(von, bis, datum))
        return;
    // Stays set through the updates, the reload and the return to the row, so code that tests the
    // flag sees it during all of these.
    m_terminRegelAus = true;
    const int tage = _dataGlobal ? _dataGlobal->AUFPOS_DIFF_INTTERMIN_KDTERMIN : 0;
    QDate intern = datum.date();
    // Goes back day by day and counts only Monday to Friday without non-working days. With 3 days
    // and a Wednesday it counts Tuesday and Monday, passes the weekend and ends on Friday, if none
    // of them is a non-working day. With 0 days the internal date equals the customer's date.
    for (int i = 0; i < tage && intern.isValid(); ) {
        intern = intern.addDays(-1);
        if (intern.dayOfWeek() < 6 && !(_dataGlobal && _dataGlobal->_Ist_Nichtarbeitstag(intern)))
            ++i;
    }
    // M asks the user, J overwrites without asking, and any other setting fills only missing
    // internal dates. The question comes before the transaction is opened, so none is held while
    // the user thinks.
    bool ueberschreiben = false;
    if (Termin && _dataGlobal) {
        const QString m = _dataGlobal->Auftrag_Termin_InternerTermin_Meldung.trimmed();
        if (m == QLatin1String("M"))
            ueberschreiben = messageDlg(QStringLiteral("Möchten Sie den internen Termin aller Auftragspositionen "
                                                       "automatisch\r\nanpassen lassen (unabhängig vom derzeit "
                                                       "vorhandenen Termin)?"),
                                        MsgType::Confirmation, mv::vcl::mbYesNo)
                             == mv::vcl::mrYes;
        else
            ueberschreiben = m == QLatin1String("J");
    }
    // Shared by all the updates below, which therefore need the alias ap and these three
    // parameters. Price and text rows inside the range are not touched.
    const QString bereich =
        QStringLiteral(" where (ap.AUFTRAGNR = :iAuftragNr) and (ap.AUFPOS between :iStartPos and :iEndePos) and "
                       "(ap.PREISART = 'A')");
    const QVariantMap werte{{QStringLiteral("iAuftragNr"), Auftragsnummer()},
                            {QStringLiteral("iStartPos"), von},
                            {QStringLiteral("iEndePos"), bis}};
    try {
        // Both dates are written in one transaction with a single commit at the end, so an error
        // in the second update also skips the commit of the first.
        TransaktionsWaechter ta(ta_Lokal);
        if (Termin) {
            QVariantMap w = werte;
            w.insert(QStringLiteral("dtTermin"), datum.date());
            datenzugriff::ausfuehren(ta_Lokal, QStringLiteral("update AUFPOS ap set ap.TERMIN = :dtTermin") + bereich, w);
            // Unless overwriting was chosen, the added condition limits the update to rows without
            // an internal date; a date up to 01.01.1900 counts as none.
            if (intern.isValid()) {
                QVariantMap wi = werte;
                wi.insert(QStringLiteral("dtInternerTermin"), intern);
                datenzugriff::ausfuehren(ta_Lokal,
                                       QStringLiteral("update AUFPOS ap set ap.INTERNERTERMIN = :dtInternerTermin")
                                           + bereich
                                           + (ueberschreiben ? QString()
                                                             : QStringLiteral("  and ((ap.INTERNERTERMIN is null) or "
                                                                              "(ap.INTERNERTERMIN <= '01.01.1900'))")),
                                       wi);
            }
        } else {
            // The internal date is taken as entered here: no days are subtracted and existing
            // dates are replaced.
            QVariantMap wi = werte;
            wi.insert(QStringLiteral("dtInternerTermin"), datum.date());
            datenzugriff::ausfuehren(
                ta_Lokal, QStringLiteral("update AUFPOS ap set ap.INTERNERTERMIN = :dtInternerTermin") + bereich, wi);
        }
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAuftrag.brAufposTitleButtonClick()"),
                                        QStringLiteral("Fehler beim Update der Auftragspositionen (Termin setzen).\r\n")
                                            + QString::fromUtf8(e.what()),
                                        QString(), &e);
    }
    // The updates went to the table past the dataset, so the rows are read again, after an error
    // too, and the former row is looked up.
    _Aufpos_Lesen();
    QAufpos->locate(QStringLiteral("NUMMER"), nummer);
    m_terminRegelAus = false;
}

// Sets brush and pen for one cell. The rules run from general to special and later ones overwrite
// earlier ones, so their order decides which colour wins.
void TFAuftrag::zellfarben(mv::comp::TwowDBGrid& grid, const QString& spalte, QBrush& pinsel, QPen& stift, QFont&)
{
    if (!QAufpos->active() || QAufpos->isEmpty())
        return;
    const mv::comp::TwowDBGridDataLink& link = grid.DataLink();
    QString wert;
    int zeile = 0;
    try {
        // The row being painted is usually not the current record, so values are fetched by its
        // record number and not from QAufpos. If that number cannot be had, the cell keeps its
        // default colours.
        zeile = link.RecNoOfIndex(link.DisplayIndex);
    } catch (const std::exception&) {
        return;
    }
    // A field that cannot be read counts as empty, so its rule does not stop the painting.
    const auto feld = [&link, zeile](const char* f) {
        try {
            return link.GetAsStringByRecNo(zeile, QLatin1String(f));
        } catch (const std::exception&) {
            return QString();
        }
    };
    // Accepts a decimal comma: "12,5" becomes 12.5. Text that is no number counts as 0.
    const auto zahl = [&feld](const char* f) { return feld(f).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    const bool artikel = feld("PREISART") == QLatin1String("A");
    // The base colour of article rows, with first orders set apart. The position number column is
    // left out and keeps the grid's own colour.
    if (artikel && spalte != QLatin1String("AUFPOS"))
        pinsel = QBrush(feld("ERSTAUFTRAG") == QLatin1String("J") ? QColor(255, 164, 119) : QColor(254, 254, 224));
    // Changes only the pen, and for the whole row; rules further down may set it again for single
    // columns.
    const QString status = feld("TYP");
    if (status == QLatin1String("Sperre"))
        stift.setColor(Qt::red);
    else if (status == QLatin1String("Storno"))
        stift.setColor(Qt::gray);
    if (artikel && spalte == QLatin1String("DISPONIERT")) {
        if (feld("DISPONIERT") == QLatin1String("J"))
            pinsel = QBrush(Qt::green);
        else if (feld("DISPONIERT") == QLatin1String("N"))
            pinsel = QBrush(zahl("TEILEID") > 0 ? QColor(Qt::yellow) : QColor(255, 74, 74));
    }
    if (spalte == QLatin1String("ARTIKELNR") && feld("ARTIKELSPERRE") == QLatin1String("J")) {
        pinsel = QBrush(QColor(255, 74, 74));
        // Black replaces the red or gray a blocked or cancelled position has set above.
        stift.setColor(Qt::black);
    }
    if (spalte == QLatin1String("REKLVORHANDEN") && feld("REKLVORHANDEN") == QLatin1String("3"))
        pinsel = QBrush(QColor(255, 128, 128));
    if ((spalte == QLatin1String("RAAUFTRAGNR") || spalte == QLatin1String("RAAUFPOS")) && zahl("RAAUFTRAGNR") > 0) {
        const QString art = feld("RA_AUFTRAGTYP");
        if (art == auftragsart::text(auftragsart::Mengenkontrakt)) {
            pinsel = QBrush(Qt::yellow);
            // Resets the pen to the palette's text colour, because a red or gray from the status
            // may already be set.
            stift.setColor(grid.palette().color(QPalette::WindowText));
        } else if (art == auftragsart::text(auftragsart::Kanbanauftrag)) {
            pinsel = QBrush(Qt::magenta);
            stift.setColor(Qt::white);
        }
    }
    if (spalte == QLatin1String("ZUTEILUNGSMENGE") && zahl("ZUTEILUNGSMENGE") > 0) {
        // Green means that the allotted quantity covers what is still to be delivered. With 10
        // ordered and 4 delivered, 6 are open: an allotment of 6 is green, 5 is yellow. Without an
        // ordered quantity the cell stays yellow.
        const double offen = zahl("BMENGE") - zahl("LIEFMENGE");
        pinsel = QBrush(zahl("BMENGE") > 0 && offen <= zahl("ZUTEILUNGSMENGE") ? QColor(Qt::green) : QColor(Qt::yellow));
    }
    if (artikel && spalte == QLatin1String("RFERTIGUNGSGRAD") && !feld("RFERTIGUNGSGRAD").isEmpty()) {
        // The limits leave gaps on purpose of the conditions: exactly 0 and values above 100 match
        // no branch and keep the row colour, 50 is already blue, and only exactly 100 is green.
        const double grad = zahl("RFERTIGUNGSGRAD");
        if (grad < 0) {
            pinsel = QBrush(Qt::red);
        } else if (grad > 0 && grad < 50) {
            pinsel = QBrush(Qt::yellow);
            stift.setColor(Qt::black);
        } else if (grad >= 50 && grad < 100) {
            pinsel = QBrush(Qt::blue);
            stift.setColor(Qt::white);
        } else if (grad == 100) {
            pinsel = QBrush(Qt::green);
        }
    }
    if (spalte == QLatin1String("MIN_START_TERMIN") || spalte == QLatin1String("PLANTERMIN")
        || spalte == QLatin1String("PLANDIFFTAGETERMIN")) {
        // Replaces the row colour on every kind of position, not just on articles. A negative day
        // difference is also written in red.
        pinsel = QBrush(QColor(234, 243, 247));
        if (spalte == QLatin1String("PLANDIFFTAGETERMIN") && zahl("PLANDIFFTAGETERMIN") < 0)
            stift.setColor(Qt::red);
    }
    // The test for empty is needed because an empty text converts to 0 and would be painted green.
    // 79.9 is green, 80 and 100 are yellow, more is red; a negative value keeps the colour it had.
    if (spalte == QLatin1String("OIGESAMTKOSTEN_PROZENT") && !feld("OIGESAMTKOSTEN_PROZENT").isEmpty()) {
        const double k = zahl("OIGESAMTKOSTEN_PROZENT");
        if (k >= 0 && k < 80)
            pinsel = QBrush(Qt::green);
        else if (k >= 80 && k <= 100)
            pinsel = QBrush(Qt::yellow);
        else if (k > 100)
            pinsel = QBrush(Qt::red);
    }
    if (spalte == QLatin1String("BELEGE") && zahl("BELEGE") > 0) {
        pinsel = QBrush(Qt::blue);
        stift.setColor(Qt::white);
    }
    Q_UNUSED(wert)
}

// Builds the popup menu anew for the current row, with this file's entries first and those of the
// position and stock actions after them.
void TFAuftrag::popupOeffnen()
{
    // clear() removes the entries but not the submenu, which is a child widget of its own. Left
    // alive, one more would pile up at each opening, and a search by name could find an old one.
    // On the first opening there is none, and deleting null does nothing.
    delete PopGrid->findChild<QMenu*>(QStringLiteral("pmi_QSBericht"));
    PopGrid->clear();
    const bool zeile = positionenVorhanden();
    const QString typ = kopfFeld("AUFTRAGTYP");
    QAction* a = nullptr;
    a = PopGrid->addAction(QStringLiteral("Mengenkontrakte zu diesem Artikel anzeigen"));
    a->setObjectName(QStringLiteral("pmi_MKZuArtikel"));
    // Needs a row with an article number and an order head whose RAKZ is not J.
    a->setEnabled(zeile && !posFeld("ARTIKELNR").trimmed().isEmpty() && kopfFeld("RAKZ") != QLatin1String("J"));
    connect(a, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { mengenkontraktZuordnen(); }); });
    QMenu* qs = PopGrid->addMenu(QStringLiteral("QS-Bericht ..."));
    qs->setObjectName(QStringLiteral("pmi_QSBericht"));
    // Takes the method to run as a member pointer; all three report entries are disabled without a
    // row.
    const auto qsEintrag = [this, qs, zeile](const char* name, const QString& text, void (TFAuftrag::*aktion)()) {
        QAction* e = qs->addAction(text);
        e->setObjectName(QLatin1String(name));
        e->setEnabled(zeile);
        connect(e, &QAction::triggered, this, [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
    };
    qsEintrag("pmi_QSBerichtUebersicht", QStringLiteral("Übersicht"), &TFAuftrag::qsBerichteUebersicht);
    qsEintrag("pmi_QSBerichtOeffnen", QStringLiteral("Öffnen"), &TFAuftrag::qsBerichtOeffnen);
    qsEintrag("pmi_QSBerichtNeu", QStringLiteral("Erstellen"), &TFAuftrag::qsBerichtNeu);
    // Adjusts the three entries for this position. They are found by object name, so the names
    // must match those given just above, and the entries must already exist.
    if (zeile)
        _Ergebnis_Zeigen(_QS_Menue_Einstellen(auftragaktionen::QS_Belegart_Auftragsposition, Auftragsnummer(),
                                              posFeld("AUFPOS").toInt(),
                                              qs->findChild<QAction*>(QStringLiteral("pmi_QSBerichtUebersicht")),
                                              qs->findChild<QAction*>(QStringLiteral("pmi_QSBerichtOeffnen")),
                                              qs->findChild<QAction*>(QStringLiteral("pmi_QSBerichtNeu"))),
                         QStringLiteral("T_dataQS._Get_Anzahl_QS_Meldungen_Beleg()"));
    a = PopGrid->addAction(QStringLiteral("Bezeichnung in der Sprache des Kunden bearbeiten"));
    a->setEnabled(zeile);
    connect(a, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            textBearbeiten(QStringLiteral("ARTIKELBEZ_FREMDSPRACHE"), QStringLiteral("Fremdsprachige Bezeichnung"));
        });
    });
    positionsaktionenAnhaengen();
    lageraktionenAnhaengen();
}

// Loads the unit lists of the grid from the database, as opposed to the fixed lists set in
// rasterBinden.
void TFAuftrag::rasterAuswahlenLaden()
{
    QStringList einheiten;
    auto q = datenzugriff::abfrage(ta_View, QStringLiteral("select NUMMER, MENG_EINH from MENGEINH order by MENG_EINH"));
    q->open();
    // Shown name, tab, stored number: the user picks the unit by name while the column MEHNR keeps
    // its number.
    for (; !q->eof(); q->next())
        einheiten << q->fieldByName(QStringLiteral("MENG_EINH")).asString() + QLatin1Char('\t')
                         + q->fieldByName(QStringLiteral("NUMMER")).asString();
    q->close();
    _Raster_Auswahl(brAufpos, QStringLiteral("MEHNR"), einheiten);
    QStringList preiseinheiten;
    // The first query is closed before q is given the second one. Price units have no separate
    // number, so the shown text is also the value.
    q = datenzugriff::abfrage(ta_View, QStringLiteral("select PREIS_EINH from PREISEIN order by PREIS_EINH"));
    q->open();
    for (; !q->eof(); q->next())
        preiseinheiten << q->fieldByName(QStringLiteral("PREIS_EINH")).asString();
    q->close();
    _Raster_Auswahl(brAufpos, QStringLiteral("PREISMENGE"), preiseinheiten, true);
}
