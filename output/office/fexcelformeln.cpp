/*
 * Builds the window in code and keeps its controls in step with the highlighted row of one query.
 * Choosing a rubric posts pending edits, reopens the query and refills the lists of handed values.
 * Data changes pass through feldGeaendert to freigeben, which derives the visible type group, the
 * editable inputs and the buttons from the row. The actions work on that same row and reach Excel
 * through the module ole() picks. Order matters: query and data source exist before the controls
 * are bound, FormCreate starts the transaction before the first load, and doClose posts before it
 * closes the query and ends the transaction.
 */
#include "output/office/fexcelformeln.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "output/office/dataoleoffice.h"
#include "output/office/excelformeln.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The columns handed to schreibSql for the query. They cover each field a control is bound to and
// each one onNewRecord fills, so a newly bound field has to be entered here as well.
constexpr const char* kSpalten[] = {
    "NUMMER", "RUBRIK", "FORMELBEZ", "FORMELTYP", "EXCELPFADDATEI", "EXCELTABELLE",
    "ZELLEEINGABE1INHALT", "ZELLEEINGABE2INHALT", "ZELLEEINGABE3INHALT", "ZELLEEINGABE1", "ZELLEEINGABE2",
    "ZELLEEINGABE3", "ZELLERUECKGABE1", "ZELLERUECKGABE2", "ZELLERUECKGABE3", "FINDSPALTE1", "FINDSPALTE2",
    "FINDSPALTE3", "FINDBEREICHSNAME", "FINDRUCKGABESPALTE1", "FINDRUCKGABESPALTE2", "FINDRUCKGABESPALTE3",
    "ZELLERUECKGABE1INHALT", "ZELLERUECKGABE2INHALT", "ZELLERUECKGABE3INHALT", "EXCELDATEIERFORDERLICH",
};

// Puts n in place of %1, for object names and field names alike: "ZELLEEINGABE%1INHALT" with 2
// gives ZELLEEINGABE2INHALT.
QString nummeriert(const char* feld, int n)
{
    return QString::fromLatin1(feld).arg(n);
}

// freierText is set where a cell such as A4 or a constant such as #5 must be enterable. It is off
// for rubric and type, because the code compares their stored texts literally.
mv::vcl::DBComboBox* auswahl(QWidget* eltern, const QString& name, mv::db::DataSource* ds, const QString& feld,
                             bool freierText)
{
    auto* c = new mv::vcl::DBComboBox(eltern);
    c->setObjectName(name);
    c->setEditableText(freierText);
    c->bind(ds, feld);
    return c;
}

mv::vcl::DBEdit* feld(QWidget* eltern, const QString& name, mv::db::DataSource* ds, const QString& feldname)
{
    auto* e = new mv::vcl::DBEdit(eltern);
    e->setObjectName(name);
    e->bind(ds, feldname);
    return e;
}

// The parts are read as UTF-8 because the hints contain umlauts. Without c the text ends after the
// second line, with no trailing line break.
QString zweizeilig(const char* a, const char* b, const char* c = nullptr)
{
    QString t = QString::fromUtf8(a) + QLatin1Char('\n') + QString::fromUtf8(b);
    if (c)
        t += QLatin1Char('\n') + QString::fromUtf8(c);
    return t;
}

} // namespace

TFExcelFormeln::TFExcelFormeln(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FExcelFormeln"));
    setClassName(QStringLiteral("TFExcelFormeln"));
    resize(900, 760);

    ta_Formeln = fensterbau::transaktion(this, "ta_Formeln");
    qry_Formeln = benannt(new mv::db::Query(this), "qry_Formeln");
    qry_Formeln->setTransaction(ta_Formeln);
    fensterbau::schreibSql(qry_Formeln, QStringLiteral("EXCELFORMELN"), kSpalten);
    ds_Formeln = benannt(new mv::db::DataSource(this), "ds_Formeln");
    ds_Formeln->setDataSet(qry_Formeln);

    // The controls are bound to ds_Formeln in here, so the data source has to exist by now.
    aufbauen();

    // Kept as a replaceable function, so Datei_Waehlen runs without a dialog when another one is
    // set. An empty result means that the choice was cancelled.
    DateiWaehlen = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("Excel-Dateien (*.xls)"));
    };
    // Gives a new row its starting values. The number comes from the generator, so without
    // _dataGlobal the row gets none here.
    qry_Formeln->onNewRecord = [this](mv::db::DataSet& ds) {
        if (_dataGlobal)
            ds.fieldByName(QStringLiteral("NUMMER"))
                .setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_EXCELFORMELN")));
        // Taken from the filter box, so the new formula belongs to the list on screen. After
        // _Set_Rubrik("ALLE") the box still shows a real rubric, since that call does not change
        // it.
        ds.fieldByName(QStringLiteral("RUBRIK")).setAsString(cb_RubrikFilter->currentText());
        ds.fieldByName(QStringLiteral("FORMELTYP")).setAsString(QStringLiteral("Formel"));
        ds.fieldByName(QStringLiteral("EXCELDATEIERFORDERLICH")).setAsString(QStringLiteral("N"));
    };
    // Set after aufbauen, because the handler ends in freigeben, which touches the controls
    // created there.
    ds_Formeln->onDataChange = [this](mv::db::DataSource&, mv::db::Field* f) { feldGeaendert(f); };
}

TFExcelFormeln::~TFExcelFormeln() = default;

// Both type groups are built once and later only shown or hidden. Each has its own box for the
// same field ZELLEEINGABEnINHALT, so a handed value stays when the type of a formula is changed.
// The signals are connected last, when all controls they reach exist.
void TFExcelFormeln::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Excel-Formeln"),
                               QStringLiteral("Definieren Sie hier Excel-Formeln für die Verwendung in verschiedenen "
                                              "Programmrubriken.\nEs können automatisch Werte aus einer Exceltabelle "
                                              "ausgelesen werden. "),
                               60);
    setCaption(QStringLiteral("Excel-Formeln"));
    haupt->addWidget(ip_Kopf);

    // the list of the rubric
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Rubrik:"), this));
    cb_RubrikFilter = benannt(new QComboBox(this), "cb_RubrikFilter");
    cb_RubrikFilter->addItems(ExcelFormel_Rubriken());
    // The signal of this box is connected only at the end of the method, so setting the text loads
    // nothing yet; FormCreate loads the same rubric.
    cb_RubrikFilter->setCurrentText(QStringLiteral("EK-Preise"));
    filter->addWidget(cb_RubrikFilter);
    filter->addStretch(1);
    haupt->addLayout(filter);
    grd_Formeln = fensterbau::gitter(this, "grd_Formeln", ds_Formeln,
                                     {{"FORMELBEZ", QStringLiteral("Formel")},
                                      {"FORMELTYP", QStringLiteral("Typ")},
                                      {"RUBRIK", QStringLiteral("Rubrik")}});
    grd_Formeln->ReadOnly = true;
    haupt->addWidget(grd_Formeln, 1);

    // the highlighted formula
    auto* kopf = new QGridLayout;
    // The running grid row; z++ stands at the last control of a row, so the controls before it
    // share that row.
    int z = 0;
    ed_Formelbez = feld(this, QStringLiteral("ed_Formelbez"), ds_Formeln, QStringLiteral("FORMELBEZ"));
    ed_Formelbez->setToolTip(zweizeilig("Bezeichnung, die in anderen Programmteilen", "zur Auswahl angeboten wird."));
    kopf->addWidget(new QLabel(QStringLiteral("Formelbezeichnung:"), this), z, 0);
    kopf->addWidget(ed_Formelbez, z++, 1, 1, 3);
    ed_Datei = feld(this, QStringLiteral("ed_Datei"), ds_Formeln, QStringLiteral("EXCELPFADDATEI"));
    btn_Datei = benannt(new QPushButton(QStringLiteral("..."), this), "btn_Datei");
    btn_Datei->setToolTip(QStringLiteral("Datei auswählen"));
    btn_DateiOeffnen = benannt(new QPushButton(QStringLiteral("Datei öffnen"), this), "btn_DateiOeffnen");
    kopf->addWidget(new QLabel(QStringLiteral("Excel-Datei auf Server:"), this), z, 0);
    kopf->addWidget(ed_Datei, z, 1);
    kopf->addWidget(btn_Datei, z, 2);
    kopf->addWidget(btn_DateiOeffnen, z++, 3);
    cb_Rubrik = auswahl(this, QStringLiteral("cb_Rubrik"), ds_Formeln, QStringLiteral("RUBRIK"), false);
    // The same three rubrics as in ExcelFormel_Rubriken, in another order. A new rubric has to be
    // entered in both places, or formulas could be filtered by it but not moved to it.
    cb_Rubrik->setItems({QStringLiteral("EK-Preise"), QStringLiteral("VK-Preise"), QStringLiteral("Artikelstamm")});
    kopf->addWidget(new QLabel(QStringLiteral("Rubrik:"), this), z, 0);
    kopf->addWidget(cb_Rubrik, z++, 1);
    cb_Tabelle = auswahl(this, QStringLiteral("cb_Tabelle"), ds_Formeln, QStringLiteral("EXCELTABELLE"), true);
    btn_Tabellen = benannt(new QPushButton(QStringLiteral("..."), this), "btn_Tabellen");
    btn_Tabellen->setToolTip(QStringLiteral("Excel-Tabellen (Worksheets) ermitteln"));
    kopf->addWidget(new QLabel(QStringLiteral("Excel-Tabelle in Excel-Datei:"), this), z, 0);
    kopf->addWidget(cb_Tabelle, z, 1);
    kopf->addWidget(btn_Tabellen, z++, 2);
    cb_Typ = auswahl(this, QStringLiteral("cb_Typ"), ds_Formeln, QStringLiteral("FORMELTYP"), false);
    // Each entry pairs the shown text with the stored one after the tab. The code compares
    // FORMELTYP with "Find", so the part after the tab must stay, while the shown part may change.
    cb_Typ->setItems({QStringLiteral("Formel\tFormel"), QStringLiteral("Wert suchen\tFind")});
    kopf->addWidget(new QLabel(QStringLiteral("Typ:"), this), z, 0);
    kopf->addWidget(cb_Typ, z++, 1);
    haupt->addLayout(kopf);

    const QString inhaltHinweis = zweizeilig("Übergabewert auswählen,", "oder Konstanten Wert eingeben (# voranstellen)",
                                             "z.B. #5");
    // type "Formel"
    gb_Formel = benannt(new QGroupBox(QStringLiteral("Typ: Formel "), this), "gb_Formel");
    auto* gf = new QGridLayout(gb_Formel);
    lbl_Formel = benannt(new QLabel(QStringLiteral("Die Übergabewerte werden in die Excel-Zellen geschrieben, die "
                                                   "Rückgabewerte aus den Ergebniszellen gelesen."),
                                    gb_Formel),
                         "lbl_Formel");
    lbl_Formel->setWordWrap(true);
    gf->addWidget(lbl_Formel, 0, 0, 1, 4);
    // Row 0 holds the explanation, so input n sits in row n.
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        cb_Zelle[i] = auswahl(gb_Formel, nummeriert("cb_Zelle%1", n), ds_Formeln, nummeriert("ZELLEEINGABE%1", n), true);
        cb_Zelle[i]->setToolTip(zweizeilig("Excel-Zellbezug (z.B. A4) eingeben oder", "benannte Zelle auswählen"));
        cb_FormelInhalt[i] = auswahl(gb_Formel, nummeriert("cb_FormelInhalt%1", n), ds_Formeln,
                                     nummeriert("ZELLEEINGABE%1INHALT", n), true);
        cb_FormelInhalt[i]->setToolTip(inhaltHinweis);
        gf->addWidget(new QLabel(QStringLiteral("Excel-Zelle:"), gb_Formel), n, 0);
        gf->addWidget(cb_Zelle[i], n, 1);
        gf->addWidget(new QLabel(QStringLiteral("Übergabewerte:"), gb_Formel), n, 2);
        gf->addWidget(cb_FormelInhalt[i], n, 3);
    }
    // The result cells follow below the inputs: 3 + n puts them in rows 4 to 6. The button for the
    // named cells shares row 4 with the first of them.
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        cb_Rueckgabe[i] = auswahl(gb_Formel, nummeriert("cb_Rueckgabe%1", n), ds_Formeln,
                                  nummeriert("ZELLERUECKGABE%1", n), true);
        gf->addWidget(new QLabel(QStringLiteral("Rückgabewert %1 von").arg(n), gb_Formel), 3 + n, 0);
        gf->addWidget(cb_Rueckgabe[i], 3 + n, 1);
    }
    btn_NamenFormel = benannt(new QPushButton(QStringLiteral("ermitteln"), gb_Formel), "btn_NamenFormel");
    btn_NamenFormel->setToolTip(QStringLiteral("Benannte Excel-Zellen ermitteln"));
    gf->addWidget(btn_NamenFormel, 4, 2);
    // the type's settings beside the test of the formula: the window fits
    // a small screen with its list and its buttons
    auto* typUndTest = new QHBoxLayout;
    // Both type groups get stretch 3 and the test group gets 2. A hidden group takes no room, so
    // the visible one and the test share the width 3 to 2.
    typUndTest->addWidget(gb_Formel, 3);

    // type "Wert suchen"
    gb_Find = benannt(new QGroupBox(QStringLiteral("Typ: Wert suchen "), this), "gb_Find");
    auto* gs = new QGridLayout(gb_Find);
    lbl_Find = benannt(new QLabel(QStringLiteral("Im Suchbereich wird die Zeile gesucht, deren Excel-Spalten die "
                                                 "Übergabewerte enthalten; die Rückgabewerte stehen in den "
                                                 "Rückgabespalten dieser Zeile."),
                                  gb_Find),
                       "lbl_Find");
    lbl_Find->setWordWrap(true);
    gs->addWidget(lbl_Find, 0, 0, 1, 4);
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        cb_FindInhalt[i] = auswahl(gb_Find, nummeriert("cb_FindInhalt%1", n), ds_Formeln,
                                   nummeriert("ZELLEEINGABE%1INHALT", n), true);
        cb_FindInhalt[i]->setToolTip(inhaltHinweis);
        ed_FindSpalte[i] = feld(gb_Find, nummeriert("ed_FindSpalte%1", n), ds_Formeln, nummeriert("FINDSPALTE%1", n));
        gs->addWidget(new QLabel(QStringLiteral("Übergabewerte:"), gb_Find), n, 0);
        gs->addWidget(cb_FindInhalt[i], n, 1);
        gs->addWidget(new QLabel(QStringLiteral("Excel-Spalte:"), gb_Find), n, 2);
        gs->addWidget(ed_FindSpalte[i], n, 3);
    }
    // The search range takes row 4 here, so the result columns below start one row later than in
    // the other group: 4 + n gives rows 5 to 7.
    cb_Bereich = auswahl(gb_Find, QStringLiteral("cb_Bereich"), ds_Formeln, QStringLiteral("FINDBEREICHSNAME"), true);
    btn_NamenFind = benannt(new QPushButton(QStringLiteral("ermitteln"), gb_Find), "btn_NamenFind");
    btn_NamenFind->setToolTip(QStringLiteral("Benannte Excel-Zellen/-Bereiche ermitteln"));
    gs->addWidget(new QLabel(QStringLiteral("Suchbereich: "), gb_Find), 4, 0);
    gs->addWidget(cb_Bereich, 4, 1);
    gs->addWidget(btn_NamenFind, 4, 2);
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        ed_FindRueckgabe[i] = feld(gb_Find, nummeriert("ed_FindRueckgabe%1", n), ds_Formeln,
                                   nummeriert("FINDRUCKGABESPALTE%1", n));
        gs->addWidget(new QLabel(QStringLiteral("Rückgabewert %1 in Spalte").arg(n), gb_Find), 4 + n, 0);
        gs->addWidget(ed_FindRueckgabe[i], 4 + n, 1);
    }
    typUndTest->addWidget(gb_Find, 3);

    // the test
    gb_Test = benannt(new QGroupBox(QStringLiteral(" Testwerte "), this), "gb_Test");
    auto* gt = new QGridLayout(gb_Test);
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        // A plain line edit without a data source: test values and results are never written to
        // the formula row.
        ed_Test[i] = new QLineEdit(gb_Test);
        ed_Test[i]->setObjectName(nummeriert("ed_Test%1", n));
        ed_Test[i]->setToolTip(QStringLiteral("Testwert für Übergabe an Excel-Formel"));
        ed_Ergebnis[i] = new QLineEdit(gb_Test);
        ed_Ergebnis[i]->setObjectName(nummeriert("ed_Ergebnis%1", n));
        ed_Ergebnis[i]->setReadOnly(true);
        gt->addWidget(new QLabel(QStringLiteral("Übergabewerte:"), gb_Test), i, 0);
        gt->addWidget(ed_Test[i], i, 1);
        gt->addWidget(ed_Ergebnis[i], i, 2);
        // This also fires when freigeben clears a filled line, so the button follows that change
        // too.
        connect(ed_Test[i], &QLineEdit::textChanged, this, [this] { testFreigeben(); });
    }
    btn_Test = benannt(new QPushButton(QStringLiteral("Test"), gb_Test), "btn_Test");
    gt->addWidget(btn_Test, 3, 2, Qt::AlignRight);
    // The empty row 4 takes the spare height and keeps the test lines together at the top.
    gt->setRowStretch(4, 1);
    typUndTest->addWidget(gb_Test, 2);
    haupt->addLayout(typUndTest);

    auto* fuss = new QHBoxLayout;
    btn_Hinzufuegen = benannt(new QPushButton(QStringLiteral("Hinzufügen"), this), "btn_Hinzufuegen");
    btn_Loeschen = benannt(new QPushButton(QStringLiteral("Löschen"), this), "btn_Loeschen");
    btn_Schliessen = benannt(new QPushButton(QStringLiteral("Schließen"), this), "btn_Schliessen");
    fuss->addWidget(btn_Hinzufuegen);
    fuss->addWidget(btn_Loeschen);
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);

    connect(cb_RubrikFilter, &QComboBox::currentTextChanged, this, [this](const QString& r) { _Set_Rubrik(r); });
    connect(btn_Datei, &QPushButton::clicked, this, [this] { Datei_Waehlen(); });
    connect(btn_DateiOeffnen, &QPushButton::clicked, this, [this] { Datei_Oeffnen(); });
    connect(btn_Tabellen, &QPushButton::clicked, this, [this] { Tabellen_Ermitteln(); });
    // Both buttons start the same action, because the names found are offered in the lists of both
    // types.
    connect(btn_NamenFormel, &QPushButton::clicked, this, [this] { Namen_Ermitteln(); });
    connect(btn_NamenFind, &QPushButton::clicked, this, [this] { Namen_Ermitteln(); });
    connect(btn_Test, &QPushButton::clicked, this, [this] { Test(); });
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { Hinzufuegen(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

void TFExcelFormeln::FormCreate()
{
    // The transaction and the query are tied in before the transaction is started and the first
    // list is opened.
    fensterbau::anbinden({ta_Formeln}, {qry_Formeln});
    if (!ta_Formeln->active())
        ta_Formeln->start();
    // Called directly, since the filter box already shows this rubric and setting it again would
    // send no signal.
    _Set_Rubrik(QStringLiteral("EK-Preise"));
}

// Picks the module anew on each call: first the one set with SetOleOffice, then the program's, and
// last one of its own. The own module is created on first need, with the window as its parent, and
// reused by later calls.
T_dataOleOffice* TFExcelFormeln::ole()
{
    if (m_ole)
        return m_ole;
    if (_dataOleOffice)
        return _dataOleOffice;
    if (!m_eigenesOle)
        m_eigenesOle = new T_dataOleOffice(this);
    return m_eigenesOle;
}

void TFExcelFormeln::_Set_Rubrik(const QString& Rubrik)
{
    if (!_dataGlobal)
        return;
    // Pending edits are posted while the old rows are still open; after close() there would be no
    // row left to post.
    _Ergebnis_Zeigen(_dataGlobal->_QrySpeichern(qry_Formeln), QStringLiteral("_QrySpeichern"));
    qry_Formeln->close();
    QVariantMap werte;
    // the rubric is bound, never pasted into the statement
    qry_Formeln->setSql(ExcelFormel_Listensql(Rubrik, werte));
    fensterbau::parameterSetzen(qry_Formeln, werte);
    // The list is read inside the window's transaction, so one is started if none is active; a
    // running one is kept together with the edits made in it.
    if (!ta_Formeln->active())
        ta_Formeln->start();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Formeln, QStringLiteral("Problem beim Öffnen der Excel-Formeln.")), QStringLiteral("_DatasetOpen"));
    // The names depend on the rubric: "VK-Preise" offers three, "Artikelstamm" two. For "ALLE" the
    // result is empty, which empties the lists; a text can still be typed.
    const QStringList namen = ExcelFormel_Uebergabewerte(Rubrik, _dataGlobal);
    for (int i = 0; i < 3; ++i) {
        cb_FormelInhalt[i]->setItems(namen);
        cb_FindInhalt[i]->setItems(namen);
    }
    // Called explicitly so that the controls are also set right for a rubric without formulas.
    freigeben();
}

void TFExcelFormeln::feldGeaendert(mv::db::Field* Feld)
{
    // Clearing a dependent field below can report a data change again. The flag ends such a nested
    // call at once, and the outer call does the refresh for both changes.
    if (m_inAenderung)
        return;
    m_inAenderung = true;
    // Without a field there is nothing to clear and only the controls are refreshed. The check for
    // editing keeps mere browsing from writing to a row.
    if (Feld && qry_Formeln->isEditing()) {
        // an emptied handed value empties the column or cell it fed
        for (int n = 1; n <= 3; ++n) {
            // Blanks count as empty here, as they do in ExcelFormel_Freigabe, so a field is
            // cleared in the same case in which its control gets locked.
            if (Feld->fieldName().compare(nummeriert("ZELLEEINGABE%1INHALT", n), Qt::CaseInsensitive) != 0
                || !Feld->asString().trimmed().isEmpty())
                continue;
            // The type decides what is cleared: emptying handed value 2 clears FINDSPALTE2 in a
            // "Find" row and ZELLEEINGABE2 in any other. The field of the other type keeps its
            // content.
            const QString typ = qry_Formeln->fieldByName(QStringLiteral("FORMELTYP")).asString();
            qry_Formeln->fieldByName(ExcelFormel_Abhaengiges_Feld(typ, n)).setAsString(QString());
        }
    }
    freigeben();
    m_inAenderung = false;
}

// Recomputes the whole state from the current row instead of following single changes, so it can
// be called after any change and in any number.
void TFExcelFormeln::freigeben()
{
    const bool zeile = qry_Formeln->active() && !qry_Formeln->isEmpty();
    // Without a row this stays empty: the type is then not "Find", the group for "Formel" is
    // shown, and all inputs handled below are locked.
    TExcelFormelZeile formel;
    if (zeile)
        formel = ExcelFormel_Zeile(*qry_Formeln);
    const bool suche = formel.Typ == QLatin1String("Find");
    gb_Formel->setVisible(!suche);
    lbl_Formel->setVisible(!suche);
    gb_Find->setVisible(suche);
    lbl_Find->setVisible(suche);
    const TExcelFormelFreigabe f = ExcelFormel_Freigabe(formel);
    for (int i = 0; i < 3; ++i) {
        // the bound controls keep their own switch; the colour comes from the core
        ed_FindSpalte[i]->setReadOnly(!f.Spalte[i]);
        T_dataGlobal::_Eingabe_Freigeben(ed_FindSpalte[i], f.Spalte[i]);
        cb_Zelle[i]->setReadOnly(!f.Zelle[i]);
        T_dataGlobal::_Eingabe_Freigeben(cb_Zelle[i], f.Zelle[i]);
        T_dataGlobal::_Eingabe_Freigeben(ed_Test[i], f.Test[i]);
        // Test values last only until the next refresh. Moving to another row or changing a field
        // empties them, so values typed for one formula are not carried into the test of another.
        ed_Test[i]->clear();
    }
    // Only a path has to be given; whether the file exists is not looked up. btn_Datei is left out
    // of the list below because it is the way to set a first path.
    const bool datei = zeile && !formel.Datei.trimmed().isEmpty();
    for (QPushButton* b : {btn_NamenFormel, btn_NamenFind, btn_Tabellen, btn_DateiOeffnen})
        b->setEnabled(datei);
    knoepfeFreigeben();
    // Needed besides the signal of the test lines: clearing a line that is already empty sends
    // none, and the button would keep its old state.
    testFreigeben();
}

// Kept apart from freigeben so that Hinzufuegen can update the button without emptying the test
// lines.
void TFExcelFormeln::knoepfeFreigeben()
{
    btn_Loeschen->setEnabled(qry_Formeln->active() && !qry_Formeln->isEmpty());
}

// One filled line is enough, because a formula may use fewer than three inputs. Blanks alone do
// not count.
void TFExcelFormeln::testFreigeben()
{
    bool irgendeiner = false;
    for (QLineEdit* e : ed_Test)
        irgendeiner = irgendeiner || !e->text().trimmed().isEmpty();
    btn_Test->setEnabled(irgendeiner);
}

// --- actions ---------------------------------------------------------------------

void TFExcelFormeln::Hinzufuegen()
{
    if (!qry_Formeln->active())
        return;
    // The highlighted row is posted first. If that fails, no row is added and the user stays on
    // the one that needs correcting.
    if (!fensterbau::speichern(qry_Formeln))
        return;
    // The new row gets its number, rubric and type from onNewRecord, so the user can start with
    // the name, which receives the focus below.
    qry_Formeln->append();
    knoepfeFreigeben();
    ed_Formelbez->setFocus();
}

void TFExcelFormeln::Loeschen()
{
    if (!qry_Formeln->active() || qry_Formeln->isEmpty())
        return;
    if (messageDlg(QStringLiteral("Diese Formel wirklich löschen?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // A delete the database refuses is reported here and does not leave the method as an
    // exception; the controls are refreshed in both cases.
    try {
        qry_Formeln->deleteRecord();
    } catch (const std::exception& ex) {
        fensterbau::datenbankfehler(qry_Formeln, QStringLiteral("TFExcelFormeln.Loeschen"), ex);
    }
    freigeben();
}

void TFExcelFormeln::Datei_Waehlen()
{
    // DateiWaehlen is checked too, because calling an empty std::function throws.
    if (!qry_Formeln->active() || qry_Formeln->isEmpty() || !DateiWaehlen)
        return;
    const QString datei = DateiWaehlen(qry_Formeln->fieldByName(QStringLiteral("EXCELPFADDATEI")).asString());
    if (datei.isEmpty())
        return;
    // The row has to be in edit mode before a field is set. It is not posted here; that happens
    // with the next save, for example on a change of rubric or on closing.
    if (!qry_Formeln->isEditing())
        qry_Formeln->edit();
    qry_Formeln->fieldByName(QStringLiteral("EXCELPFADDATEI")).setAsString(QFileInfo(datei).absoluteFilePath());
}

void TFExcelFormeln::Datei_Oeffnen()
{
    // Uses the field's current value, so a path just chosen can be opened before the row is
    // posted.
    if (qry_Formeln->active() && !qry_Formeln->isEmpty())
        ole()->_Excel_Datei_Anzeigen(qry_Formeln->fieldByName(QStringLiteral("EXCELPFADDATEI")).asString());
}

void TFExcelFormeln::Tabellen_Ermitteln()
{
    if (!qry_Formeln->active() || qry_Formeln->isEmpty())
        return;
    const QString datei = qry_Formeln->fieldByName(QStringLiteral("EXCELPFADDATEI")).asString();
    // Never shown: it only serves as the container the module fills, and its texts are then copied
    // to the bound box.
    QComboBox liste;
    // On failure the method ends here, so the sheets found earlier remain on offer.
    if (!_Ergebnis_Zeigen(ole()->_Excel_Tabellen_Lesen(datei, &liste)))
        return;
    QStringList tabellen;
    for (int i = 0; i < liste.count(); ++i)
        tabellen << liste.itemText(i);
    // Replaces only the choices; this method does not write a sheet name into the row.
    cb_Tabelle->setItems(tabellen);
    messageDlg(QStringLiteral("Die Exceltabellen wurden ermittelt, \r\nund stehen nun zur Auswahl zur Verfügung."),
               MsgType::Information, mv::vcl::mbOK);
}

void TFExcelFormeln::Namen_Ermitteln()
{
    if (!qry_Formeln->active() || qry_Formeln->isEmpty())
        return;
    const QString datei = qry_Formeln->fieldByName(QStringLiteral("EXCELPFADDATEI")).asString();
    QComboBox liste;
    // The outcome is kept because the names are handed out in either case. After a failure the
    // lists hold just what the module had put into liste, and only the closing message is left
    // out.
    const bool ok = _Ergebnis_Zeigen(ole()->_Excel_Benannte_Zellen_Lesen(datei, &liste));
    namenVerteilen(&liste);
    if (ok)
        messageDlg(QStringLiteral("Die benannten Zellen der Exceldatei wurden ermittelt, \r\nund stehen nun zur "
                                  "Auswahl zur Verfügung."),
                   MsgType::Information, mv::vcl::mbOK);
}

// Gives the same names to the input cells, the result cells and the search range, whichever type
// is visible, so a later change of type needs no second reading. The lists of handed values are
// not touched; they belong to the rubric.
void TFExcelFormeln::namenVerteilen(QComboBox* Quelle)
{
    QStringList namen;
    for (int i = 0; i < Quelle->count(); ++i)
        namen << Quelle->itemText(i);
    for (mv::vcl::DBComboBox* c : cb_Zelle)
        c->setItems(namen);
    for (mv::vcl::DBComboBox* c : cb_Rueckgabe)
        c->setItems(namen);
    cb_Bereich->setItems(namen);
}

void TFExcelFormeln::Test()
{
    if (!qry_Formeln->active() || qry_Formeln->isEmpty())
        return;
    const std::array<QString, 3> werte{ed_Test[0]->text(), ed_Test[1]->text(), ed_Test[2]->text()};
    // The handed values of the row play no part here: with "#5" as handed value 1, the typed test
    // value is still the one passed on. d is filled by the evaluation and read again below.
    recFormelDaten d = ExcelFormel_Daten(ExcelFormel_Zeile(*qry_Formeln), werte);
    // the test values stand in for the application's values
    const TErgebnis<> gerechnet = ole()->_Excel_Formel_Ausfuehren(d);
    // The workbook is closed before any message appears, so it does not stay open while a dialog
    // waits for the user. The outcome was stored above and is shown afterwards.
    ole()->_Excel_Schliessen(false);
    _Ergebnis_Zeigen(gerechnet);
    // A hint is shown in addition to the outcome, so a test can bring up both.
    if (!d.Hinweis.isEmpty())
        messageDlg(d.Hinweis, MsgType::Warning, mv::vcl::mbOK);
    ed_Ergebnis[0]->setText(mv::text::floatToStr(d.Wert1));
    ed_Ergebnis[1]->setText(mv::text::floatToStr(d.Wert2));
    ed_Ergebnis[2]->setText(mv::text::floatToStr(d.Wert3));
}

// The order is fixed: the last edit is posted while the query is open, then the query is closed,
// and only then is the transaction finished, so that this edit is part of it.
void TFExcelFormeln::doClose(mv::vcl::CloseAction& action)
{
    fensterbau::speichern(qry_Formeln);
    qry_Formeln->close();
    fensterbau::abschliessen(ta_Formeln);
    TFQuorForm_MV::doClose(action);
    // Set after the base class has run, so that Free holds whatever the base wrote into action.
    action = mv::vcl::CloseAction::Free;
}
