// The production page of the article form.
#include "articles/fertigung/fartikelfertigung.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "articles/artikelform/fartikel.h"
#include "articles/daten/dataarbeitsplan.h"
#include "core/forms/listenfenster.h"
#include "articles/fertigung/farbeitsgangtext.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/listenschreiben.h"
#include "core/launcher/formularregister.h"
#include <QSplitter>
#include "articles/fertigung/fkostartikel.h"
#include "articles/fertigung/kopieziel.h"
#include "articles/fertigung/stuecklistebearbeitung.h"
#include "core/globals.h"
#include "components/grid/dbgrid.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/forecast.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/util/runden.h"
#include "output/office/dataoleoffice.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Formats a number for the page: 3 gives three decimals, and other values of stellen give two.
// With a point for thousands and a comma for decimals, 1234.5 and 2 become "1.234,50". zahlAus
// reads such a text back.
QString zahlText(double v, int stellen)
{
    return mv::text::formatFloat(stellen == 3 ? QStringLiteral("#,##0.000") : QStringLiteral("#,##0.00"), v);
}

// Turns an input field into a number. The thousands separators are removed first, because the
// conversion expects plain digits: "1.234,50" becomes "1234,50" and then 1234.5. Empty and
// unreadable text both give 0, so callers cannot tell them from an entered 0.
double zahlAus(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(mv::text::formatSettings().thousandSeparator);
    double v = 0;
    return !t.isEmpty() && mv::text::tryStrToFloat(t, v) ? v : 0;
}

// A material record as plain values, usable after its query and transaction are gone. da says
// whether the record was found; without it the texts are empty and the measures 0.
struct MaterialDaten {
    bool da = false;
    QString bez, werkst;
    double formatX = 0, formatY = 0, formatZ = 0, kalkX = 0, kalkY = 0, gewicht = 0;
};

// Reads a material in a short transaction of its own, apart from the page's ta_Arbeit. The values
// are copied out before the query is closed and the transaction committed. A number of 0 or less,
// as an empty input field yields, returns at once without touching the database; an unknown number
// comes back with da false.
MaterialDaten materialLesen(int nr)
{
    MaterialDaten m;
    if (nr <= 0)
        return m;
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    datenzugriff::gebunden(&t);
    TransaktionsWaechter waechter(&t);
    auto q = datenzugriff::abfrage(&t,
                                 QStringLiteral("select m.MATBEZEICH, m.MATWERKST, m.FORMATX, m.FORMATY, m.FORMATZ, "
                                                "m.KALKMASSX, m.KALKMASSY, m.GEWICHT from MATSTAMM m where "
                                                "m.MATERIALNR = :iMaterialNr"),
                                 {{QStringLiteral("iMaterialNr"), nr}});
    q->open();
    if (!q->eof()) {
        m.da = true;
        m.bez = q->fieldByName(QStringLiteral("MATBEZEICH")).asString();
        m.werkst = q->fieldByName(QStringLiteral("MATWERKST")).asString();
        m.formatX = q->fieldByName(QStringLiteral("FORMATX")).asDouble();
        m.formatY = q->fieldByName(QStringLiteral("FORMATY")).asDouble();
        m.formatZ = q->fieldByName(QStringLiteral("FORMATZ")).asDouble();
        m.kalkX = q->fieldByName(QStringLiteral("KALKMASSX")).asDouble();
        m.kalkY = q->fieldByName(QStringLiteral("KALKMASSY")).asDouble();
        m.gewicht = q->fieldByName(QStringLiteral("GEWICHT")).asDouble();
    }
    q->close();
    waechter.festschreiben();
    return m;
}

} // namespace

// Builds the page and wires it, but loads nothing: rows appear once _Laden hands over an article.
// The query is set up first, then the controls, then the grid on ds_Arbeit, and the handlers last,
// when the controls they capture exist. m_ap does the work plan's database work; the page owns it
// and deletes it in the destructor.
TFArtikel_Fertigung::TFArtikel_Fertigung(QWidget* owner) : mv::vcl::Form(owner), m_ap(new T_dataArbeitsplan)
{
    setObjectName(QStringLiteral("FArtikel_Fertigung"));
    setKeyPreview(true);
    ta_Arbeit = fensterbau::transaktion(this, "ta_Arbeit");
    QArbeit = benannt(new mv::db::Query(this), "QArbeit");
    QArbeit->setTransaction(ta_Arbeit);
    // the production cost as the work plan rule computes it (the grid
    // shows it rounded to 2 decimals), the cost centre's name beside it
    QArbeit->setSql(QStringLiteral(
        "select arb.*, k.KOSTBEZ as KOSTENBEZ, coalesce(arb.EZEIT, 0) * coalesce(arb.ANZAHL, 0) * "
        "(coalesce(k.KSTDSATZ, 0) + coalesce(k.KSTDSATZ, 0) * coalesce(k.KGEMKOST, 0) / 100) / 60 as BERFERTKOSTEN "
        "from ARBEIT_A arb left outer join KOSTENST k on (k.KOSTENSTNR = arb.KOSTST) where arb.ARTIKELNR = "
        ":cArtikelNr order by arb.AGPOS"));
    _Arbeitsgaenge_Schreiben_Einrichten(QArbeit);
    // an operation is removed by the work plan service (_Arbeitsgang_Loeschen)
    QArbeit->afterOpen = [this](mv::db::DataSet& ds) {
        // The handlers are attached after an open, when the fields are there to carry them. The
        // cost centre rule can be switched off through m_kostRegel, and it is guarded so that an
        // error is handled at this point and does not run back into the assignment that set the
        // field.
        ds.fieldByName(QStringLiteral("KOSTST")).onChange = [this](mv::db::Field&) {
            if (m_kostRegel)
                mv::vcl::guarded([this] { kostenstelleGeaendert(); });
        };
        ds.fieldByName(QStringLiteral("GEOFILE")).onChange = [](mv::db::Field& f) {
            const QString datei = f.asString();
            // An emptied file name leaves PROGWERKZEUG as it is; a new name replaces it with the
            // value derived from the file.
            if (!datei.isEmpty())
                f.dataSet()->fieldByName(QStringLiteral("PROGWERKZEUG"))
                    .setAsString(T_dataArbeitsplan::_ProgWerkzeug_Aus_GeoDatei(datei));
        };
    };
    ds_Arbeit = benannt(new mv::db::DataSource(this), "ds_Arbeit");
    ds_Arbeit->setDataSet(QArbeit);
    fensterbau::anbinden({ta_Arbeit}, {QArbeit});

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);

    auto* material = benannt(new QGroupBox(QStringLiteral("Material"), this), "gb_Material");
    auto* g = new QGridLayout(material);
    edt_MaterialNr = benannt(new QLineEdit(material), "edt_MaterialNr");
    lbl_Material = benannt(new QLabel(material), "lbl_Material");
    edt_TeilemassX = benannt(new QLineEdit(material), "edt_TeilemassX");
    edt_TeilemassY = benannt(new QLineEdit(material), "edt_TeilemassY");
    edt_Steg = benannt(new QLineEdit(material), "edt_Steg");
    edt_TeileProFormat = benannt(new QLineEdit(material), "edt_TeileProFormat");
    cb_KeineGanzenTeile = benannt(
        new QCheckBox(QStringLiteral("Keine ganzen Teile rechnen,\r\ndadurch gibt es keinen Rest."), material),
        "cb_KeineGanzenTeile");
    lbl_Rohgewicht = benannt(new QLabel(material), "lbl_Rohgewicht");
    btn_TeileProFormat = mv::vcl::button(material, QStringLiteral("btn_TeileProFormat"),
                                         QStringLiteral("Anzahl Teile pro Format ermitteln"));
    g->addWidget(new QLabel(QStringLiteral("Material-Nr."), material), 0, 0);
    g->addWidget(edt_MaterialNr, 0, 1);
    g->addWidget(lbl_Material, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Teilemaß X"), material), 1, 0);
    g->addWidget(edt_TeilemassX, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Teilemaß Y"), material), 1, 2);
    g->addWidget(edt_TeilemassY, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Steg"), material), 1, 4);
    g->addWidget(edt_Steg, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Teile pro Format"), material), 2, 0);
    g->addWidget(edt_TeileProFormat, 2, 1);
    g->addWidget(cb_KeineGanzenTeile, 2, 2, 1, 2);
    g->addWidget(btn_TeileProFormat, 2, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Rohgewicht"), material), 3, 0);
    g->addWidget(lbl_Rohgewicht, 3, 1);
    btn_Material = mv::vcl::button(material, QStringLiteral("btn_Material"), QStringLiteral("..."),
                                   QStringLiteral("Material auswählen [F8]"));
    btn_Materialstamm = mv::vcl::button(material, QStringLiteral("btn_Materialstamm"), QStringLiteral("Materialstamm"));
    g->addWidget(btn_Material, 0, 5);
    g->addWidget(btn_Materialstamm, 3, 4, 1, 2);
    // F8 in this field is caught by eventFilter, because keyDown reacts to F8 for the grid alone.
    edt_MaterialNr->installEventFilter(this);
    l->addWidget(material);

    auto* knoepfe = new QHBoxLayout;
    btn_NeuerArbeitsgang =
        mv::vcl::button(this, QStringLiteral("btn_NeuerArbeitsgang"), QStringLiteral("Neuer\r\nArbeitsgang"));
    btn_Arbeitsgangliste =
        mv::vcl::button(this, QStringLiteral("btn_Arbeitsgangliste"), QStringLiteral("[F8] Arbeits-\r\ngangliste"));
    btn_ArbeitsplanAusArtikel = mv::vcl::button(this, QStringLiteral("btn_ArbeitsplanAusArtikel"),
                                                QStringLiteral("[F9] Arbeitsplan\r\naus Artikel"));
    btn_ArbeitsgangLoeschen =
        mv::vcl::button(this, QStringLiteral("btn_ArbeitsgangLoeschen"), QStringLiteral("Arbeitsgang\r\nlöschen"));
    btn_Aktualisieren =
        mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Arbeitsplan\r\naktualisieren"));
    btn_ExcelNeu =
        mv::vcl::button(this, QStringLiteral("btn_ExcelNeu"), QStringLiteral("Arbeitsplan neu aus Exceldatei"));
    btn_ExcelZeiten = mv::vcl::button(this, QStringLiteral("btn_ExcelZeiten"), QStringLiteral("Nur Zeiten neu holen"));
    btn_ArbeitsplanKopieren =
        mv::vcl::button(this, QStringLiteral("btn_ArbeitsplanKopieren"), QStringLiteral("Arbeitsplan kopieren"));
    btn_Gesamtarbeitsplan = mv::vcl::button(this, QStringLiteral("btn_Gesamtarbeitsplan"),
                                            QStringLiteral("Gesamtarbeitsplan\r\nerstellen/ändern"));
    btn_Fertigungsauftraege = mv::vcl::button(this, QStringLiteral("btn_Fertigungsauftraege"),
                                              QStringLiteral("Laufende\r\nFertigungsaufträge"));
    for (QPushButton* b : {btn_NeuerArbeitsgang, btn_Arbeitsgangliste, btn_ArbeitsplanAusArtikel,
                           btn_ArbeitsgangLoeschen, btn_Aktualisieren, btn_ExcelNeu, btn_ExcelZeiten,
                           btn_ArbeitsplanKopieren, btn_Gesamtarbeitsplan, btn_Fertigungsauftraege})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);

    lbl_Arbeitsplan = benannt(new QLabel(QStringLiteral("Arbeitsplan [0 Arbeitsgänge]"), this), "lbl_Arbeitsplan");
    l->addWidget(lbl_Arbeitsplan);
    grd_Arbeitsplan = fensterbau::gitter(this, "grd_Arbeitsplan", ds_Arbeit,
                                         {{"AGPOS", QStringLiteral("Pos")},
                                          {"ANZAHL", QStringLiteral("Anzahl")},
                                          {"KOSTST", QStringLiteral("Kosten-~Stelle *")},
                                          {"KOSTENBEZ", QStringLiteral("Kostenstellen-~bezeichnung")},
                                          {"ARBGANG", QStringLiteral("Arbeitsgang *  (F2)")},
                                          {"RZEIT", QStringLiteral("Rüst-~Zeit")},
                                          {"EZEIT", QStringLiteral("Fertigungs-~Zeit (min)")},
                                          {"PROGWERKZEUG", QStringLiteral("Prog/Werkz.")},
                                          {"GEOFILE", QStringLiteral("Geo-Datei *")},
                                          {"BERFERTKOSTEN", QStringLiteral("Fertigungs-~kosten")}},
                                         {QStringLiteral("NUMMER")});
    // the rows are edited in the grid, which follows the dataset: position,
    // count, cost centre, times and programme in the cell; each value is
    // saved with its operation and the costs read again
    grd_Arbeitsplan->SetDataCache(false);
    _Raster_Bearbeitbar(grd_Arbeitsplan, QArbeit,
                        {QStringLiteral("AGPOS"), QStringLiteral("ANZAHL"), QStringLiteral("KOSTST"),
                         QStringLiteral("RZEIT"), QStringLiteral("EZEIT"), QStringLiteral("PROGWERKZEUG")},
                        [this] {
                            // BERFERTKOSTEN is computed by the query, so a changed time, count or
                            // cost centre shows its new cost after the plan is read again. After a
                            // refused save nothing is read, and the user's entry stays in the row
                            // for correction.
                            if (_Speichern())
                                _Arbeitsplan_Lesen();
                        });
    // the operation text (a double click or F2 on its cell) in its editor
    grd_Arbeitsplan->OnEditDialog = [this](mv::comp::TwowCustomDBGrid& g, const QString&) {
        const mv::comp::TwowDBGridColumn* c = g.Columns().ColumnAtPosition(g.CellCursorColumn());
        // There may be no column at the cursor, so the pointer is tested first. Other columns have
        // no dialog here and are ignored.
        if (c && c->FieldName() == QLatin1String("ARBGANG"))
            mv::vcl::guarded([this] { _Arbeitsgang_Text(); });
    };
    grd_Arbeitsplan->setAcceptDrops(true);
    // Dropped files arrive as events of the grid, not of this page, so the page watches them
    // through eventFilter.
    grd_Arbeitsplan->installEventFilter(this);
    auto* teiler = benannt(new QSplitter(Qt::Vertical, this), "spl_Planung");
    auto* planOben = new QWidget(teiler);
    auto* po = new QVBoxLayout(planOben);
    po->setContentsMargins(0, 0, 0, 0);
    po->addWidget(grd_Arbeitsplan, 1);
    lbl_Summe = benannt(new QLabel(QStringLiteral("0,00"), this), "lbl_Summe");
    lbl_Summe->setAlignment(Qt::AlignRight);
    po->addWidget(lbl_Summe);
    teiler->addWidget(planOben);
    pnl_Planung = benannt(new QWidget(teiler), "pnl_Planung");
    auto* pl = new QVBoxLayout(pnl_Planung);
    pl->setContentsMargins(0, 0, 0, 0);
    teiler->addWidget(pnl_Planung);
    l->addWidget(teiler, 1);

    // Connects a button to a method of the page, with the call wrapped in guarded so that no
    // exception travels through Qt's signal delivery. The inner lambdas capture f by value,
    // because they live on after this helper's parameters are gone.
    auto klick = [this](QPushButton* b, void (TFArtikel_Fertigung::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btn_NeuerArbeitsgang, &TFArtikel_Fertigung::_Neuer_Arbeitsgang);
    klick(btn_Arbeitsgangliste, &TFArtikel_Fertigung::_Arbeitsgang_Aus_Kostenstellenliste);
    klick(btn_ArbeitsplanAusArtikel, &TFArtikel_Fertigung::_Arbeitsplan_Aus_Artikel);
    klick(btn_ArbeitsgangLoeschen, &TFArtikel_Fertigung::_Arbeitsgang_Loeschen);
    klick(btn_Aktualisieren, &TFArtikel_Fertigung::_Arbeitsplan_Lesen);
    klick(btn_ExcelNeu, &TFArtikel_Fertigung::_Excel_Arbeitsplan_Neu);
    klick(btn_ExcelZeiten, &TFArtikel_Fertigung::_Excel_Zeiten_Holen);
    klick(btn_TeileProFormat, &TFArtikel_Fertigung::_Teile_Pro_Format_Ermitteln);
    klick(btn_Material, &TFArtikel_Fertigung::_Material_Auswahl);
    klick(btn_ArbeitsplanKopieren, &TFArtikel_Fertigung::_Arbeitsplan_Kopieren);
    connect(btn_Materialstamm, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // Unreadable or empty text converts to 0, and then no window is opened.
            const int nr = edt_MaterialNr->text().trimmed().toInt();
            if (nr > 0)
                _Material_Oeffnen(nr);
        });
    });
    connect(btn_Gesamtarbeitsplan, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            _Formular_Oeffnen(QStringLiteral("TFGesamtarbeitsplan"), false, nullptr, TFormularSchluessel(ArtikelNr));
        });
    });
    connect(btn_Fertigungsauftraege, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            mv::vcl::Form* f = _Formular_Oeffnen(QStringLiteral("TFLagerAufUebersicht"));
            if (!f)
                return;
            // The window is opened by class name, so its field and its base class are looked up at
            // run time and skipped when absent. The article number goes in before Aktualisieren(),
            // so that the refresh already works with it.
            if (auto* e = f->findChild<QLineEdit*>(QStringLiteral("edt_ArtikelNr")))
                e->setText(ArtikelNr);
            if (auto* liste = qobject_cast<TFListenfenster*>(f))
                liste->Aktualisieren();
        });
    });
    // A click on a column title acts on the current row: it opens the operation text, the cost
    // centre or the geometry file. Titles of other columns do nothing. The column name is captured
    // by value for the guarded call.
    grd_Arbeitsplan->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] {
            if (spalte == QLatin1String("ARBGANG")) {
                _Arbeitsgang_Text();
            } else if (spalte == QLatin1String("KOSTST")) {
                if (!QArbeit->active() || QArbeit->isEmpty()) {
                    mv::vcl::messageDlg(QStringLiteral("Es ist kein Eintrag zum Anzeigen vorhanden!"),
                                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
                    return;
                }
                const int kost = QArbeit->fieldByName(QStringLiteral("KOSTST")).asInteger();
                // KOSTENBEZ comes from the outer join and is null when the row's cost centre has
                // no match. The number alone would not tell, as the operation keeps it after the
                // cost centre is deleted.
                if (QArbeit->fieldByName(QStringLiteral("KOSTENBEZ")).isNull()) {
                    mv::vcl::messageDlg(QStringLiteral("Die Kostenstelle ") + QString::number(kost)
                                            + QStringLiteral(" ist nicht ") + QStringLiteral("(mehr) vorhanden."),
                                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
                    return;
                }
                _Kostenstelle_Oeffnen(kost);
            } else if (spalte == QLatin1String("GEOFILE")) {
                if (QArbeit->active() && !QArbeit->isEmpty())
                    _GeoDatei_Anzeigen(QArbeit->fieldByName(QStringLiteral("GEOFILE")).asString(), ArtikelNr);
            }
        });
    };
    for (QLineEdit* e : {edt_TeilemassX, edt_TeilemassY, edt_Steg})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            mv::vcl::guarded([this] { _Teile_Pro_Format_Ermitteln(); });
        });
    connect(edt_MaterialNr, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            bool ok = false;
            const int nr = edt_MaterialNr->text().trimmed().toInt(&ok);
            // Text that is not a number is stored as 0, meaning no material. The label and weight
            // are refreshed next, and the parts per format last, since they depend on the
            // material's format.
            artikelfeldSetzen("MATERIALNR", ok ? nr : 0);
            _Material_Anzeigen();
            _Teile_Pro_Format_Ermitteln();
        });
    });
}

TFArtikel_Fertigung::~TFArtikel_Fertigung()
{
    // The order matters: rows are saved while the query is open, then the query is closed, then
    // its transaction is ended, and m_ap goes last because saving may still need the page intact.
    // Ending the transaction lies outside the try block, so it also happens after a failed save.
    try {
        // the article form writes the rows before it lets the tab go; what
        // is still in edit here is written, and a failure told, not dropped
        // in silence
        _Speichern();
        QArbeit->close();
    } catch (...) {
        // the window goes either way; a destructor must not throw
    }
    fensterbau::abschliessen(ta_Arbeit);
    delete m_ap;
}

// Reads a field of the article form's current row. Without a dataset, with a closed one or with an
// unknown field it returns an invalid QVariant, and the callers show an empty field or treat the
// value as not set.
QVariant TFArtikel_Fertigung::artikelfeld(const char* feld) const
{
    if (!m_artikel || !m_artikel->active() || !m_artikel->findField(QLatin1String(feld)))
        return QVariant();
    return m_artikel->fieldByName(QLatin1String(feld)).value();
}

// Writes into the article form's row and silently does nothing under the conditions in which
// artikelfeld returns nothing. It puts the row into edit if needed and leaves it there; posting is
// not done on this page.
void TFArtikel_Fertigung::artikelfeldSetzen(const char* feld, const QVariant& wert)
{
    if (!m_artikel || !m_artikel->active() || !m_artikel->findField(QLatin1String(feld)))
        return;
    if (!m_artikel->isEditing())
        m_artikel->edit();
    // The type of the QVariant chooses the setter: an int is written as an integer, whatever else
    // comes in is converted to double. Pass MATERIALNR as an int and measures as double; text
    // would be converted to a number.
    if (wert.typeId() == QMetaType::Int)
        m_artikel->fieldByName(QLatin1String(feld)).setAsInteger(wert.toInt());
    else
        m_artikel->fieldByName(QLatin1String(feld)).setAsDouble(wert.toDouble());
}

// Takes over an article and fills the page. The input fields come from the article row, then the
// material label, the work plan and the planning page follow. setText does not emit
// editingFinished, so filling the fields does not write their values back into the article.
void TFArtikel_Fertigung::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel)
{
    ArtikelNr = artikelNr.trimmed();
    ArtikelTyp = schluessel.value(QStringLiteral("TYP")).toString();
    KundenNr = schluessel.value(QStringLiteral("KUNDENNR")).toString();
    ExterneKalkulationPfad = schluessel.value(QStringLiteral("EXTERNE_KALKULATION_PFAD")).toString();
    // An object that is not a DataSet gives a null pointer here; the fields then stay empty and
    // artikelfeldSetzen drops its writes.
    m_artikel = qobject_cast<mv::db::DataSet*>(tabArtikel);
    // Without an article the plan is closed and nothing more is read. The actions that create or
    // copy operations test ArtikelNr for the same reason.
    if (ArtikelNr.isEmpty()) {
        QArbeit->close();
        return;
    }
    const QVariant mat = artikelfeld("MATERIALNR");
    edt_MaterialNr->setText(mat.isValid() && mat.toInt() > 0 ? QString::number(mat.toInt()) : QString());
    auto zeigen = [&](QLineEdit* e, const char* feld) {
        const QVariant v = artikelfeld(feld);
        e->setText(v.isValid() ? zahlText(v.toDouble(), 2) : QString());
    };
    zeigen(edt_TeilemassX, "TEILEMASS1");
    zeigen(edt_TeilemassY, "TEILEMASS2");
    zeigen(edt_Steg, "STEGBREITE_MM");
    zeigen(edt_TeileProFormat, "TEILEPROFORMAT");
    // Comes after the parts per format were filled in, because the raw weight is divided by the
    // number standing in that field.
    _Material_Anzeigen();
    _Arbeitsplan_Lesen();
    planungLaden();
}

// Shows the planning page for the article. The page is created once and kept in Planung; later
// loads go straight to the last line and just pass the new article number.
void TFArtikel_Fertigung::planungLaden()
{
    // the disposition area's planning page, created on the first load
    if (!Planung) {
        const QString klasse = QStringLiteral("TFArtikel_Planung");
        if (!Formularregister().vorhanden(klasse)) {
            // This branch is reached again with each article loaded, so the label is searched by
            // name first. Without that test the notice would be added and reported again every
            // time.
            if (!pnl_Planung->findChild<QLabel*>(QStringLiteral("lbl_PlanungNichtVerfuegbar"))) {
                auto* l = benannt(new QLabel(_Nicht_Enthalten_Text(klasse), pnl_Planung), "lbl_PlanungNichtVerfuegbar");
                _Nicht_Enthalten_Melden(klasse);
                l->setAlignment(Qt::AlignCenter);
                pnl_Planung->layout()->addWidget(l);
            }
            return;
        }
        Planung = Formularregister().erzeugen(klasse, pnl_Planung);
        if (!Planung)
            return;
        Planung->setObjectName(QStringLiteral("ARTIKELPLANUNG_") + objectName());
        Planung->setFormStyle(mv::vcl::FormStyle::Normal);
        // The window is given an ordinary style and embedded before it enters the layout and is
        // shown, so that it does not appear as a window of its own first.
        Planung->embedIn(pnl_Planung);
        pnl_Planung->layout()->addWidget(Planung);
        Planung->show();
    }
    Schnittstelle<IForecast>().Artikelplanung_Laden(Planung, ArtikelNr);
}

void TFArtikel_Fertigung::_Material_Auswahl()
{
    if (ArtikelNr.isEmpty())
        return;
    int nr = 0;
    if (!_Materialliste_Auswahl(nr) || nr <= 0)
        return;
    // The question is asked only when a material is already entered; an empty field or a 0 is
    // filled without asking. Whatever answer other than yes is given, the old material stays
    // untouched.
    if (edt_MaterialNr->text().trimmed().toInt() > 0
        && mv::vcl::messageDlg(QStringLiteral("Soll das bestehende Material durch das\r\ngewählte Material ersetzt "
                                              "werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // Setting the text by code does not trigger editingFinished, so the steps of that handler
    // follow here by hand and in the same order.
    edt_MaterialNr->setText(QString::number(nr));
    artikelfeldSetzen("MATERIALNR", nr);
    _Material_Anzeigen();
    _Teile_Pro_Format_Ermitteln();
}

void TFArtikel_Fertigung::_Arbeitsgang_Text()
{
    if (!QArbeit->active() || QArbeit->isEmpty())
        return;
    // The editor has posted the row when it returns true, and saving is left to this page. After a
    // cancel there is nothing to write.
    if (_Arbeitsgang_Text_Bearbeiten(window(), QArbeit))
        _Speichern();
}

void TFArtikel_Fertigung::_Arbeitsplan_Kopieren()
{
    // The copy is made by m_ap by article number, not from the grid, so an open edit is saved
    // first. If that fails, the user is not asked for a target.
    if (ArtikelNr.isEmpty() || !_Speichern())
        return;
    const QString ziel = kopieZielArtikel(this, 4);
    if (ziel.isEmpty())
        return;
    const QString routine = QStringLiteral("T_dataArtikel._ArbeitsplanKopieren");
    if (_Ergebnis_Zeigen(m_ap->_ArbeitsplanKopieren(ArtikelNr, ziel), routine))
        mv::vcl::messageDlg(QStringLiteral("Der Arbeitsplan wurde kopiert."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}

// Shows the material and the raw weight of one part, which is the format's weight divided by the
// parts per format. A weight of 24 with 8 parts gives 3,000. An unknown material or 0 parts gives
// 0,000, which also avoids a division by zero.
void TFArtikel_Fertigung::_Material_Anzeigen()
{
    const int nr = edt_MaterialNr->text().trimmed().toInt();
    const MaterialDaten m = materialLesen(nr);
    lbl_Material->setText(m.da ? m.bez + QLatin1Char(' ') + m.werkst : QString());
    const double tpf = zahlAus(edt_TeileProFormat);
    lbl_Rohgewicht->setText(zahlText(m.da && tpf > 0 ? m.gewicht / tpf : 0, 3));
}

// Works out how many parts fit a format from the entered part size and bridge width and the
// material's format. The entered measures are stored in the article even when the material is
// unknown; in that case the parts per format keep their previous value.
void TFArtikel_Fertigung::_Teile_Pro_Format_Ermitteln()
{
    const MaterialDaten m = materialLesen(edt_MaterialNr->text().trimmed().toInt());
    T_dataArbeitsplan::TFormatMasse fm;
    fm.X = zahlAus(edt_TeilemassX);
    fm.Y = zahlAus(edt_TeilemassY);
    fm.Steg = zahlAus(edt_Steg);
    artikelfeldSetzen("TEILEMASS1", fm.X);
    artikelfeldSetzen("TEILEMASS2", fm.Y);
    artikelfeldSetzen("STEGBREITE_MM", fm.Steg);
    if (!m.da)
        return;
    fm.FormatX = m.formatX;
    fm.FormatY = m.formatY;
    fm.KalkMassX = m.kalkX;
    fm.KalkMassY = m.kalkY;
    fm.KeineGanzenTeile = cb_KeineGanzenTeile->isChecked();
    const double tpf = T_dataArbeitsplan::_Teile_Pro_Format(fm);
    edt_TeileProFormat->setText(zahlText(tpf, 2));
    // The field shows two decimals while the article gets the unrounded number. _Material_Anzeigen
    // is called afterwards, as the weight per part changes with the count.
    artikelfeldSetzen("TEILEPROFORMAT", tpf);
    _Material_Anzeigen();
}

// Saves an open edit, reads the operations again and refreshes count and total. The other actions
// end here, because m_ap changes the rows in the database and not in QArbeit. The current
// operation is remembered by NUMMER, with -1 when there is none, and found again after the read.
void TFArtikel_Fertigung::_Arbeitsplan_Lesen()
{
    if (ArtikelNr.isEmpty())
        return;
    const int merken = QArbeit->active() && !QArbeit->isEmpty()
                           ? QArbeit->fieldByName(QStringLiteral("NUMMER")).asInteger()
                           : -1;
    // an operation that cannot be written stays in edit in the list as it is
    const TErgebnis<> gespeichert =
        _Listenzeile_Speichern(QArbeit, QStringLiteral("Fehler beim Ausführen der Abfrage (Arbeitsplan)."));
    if (!_Zeilenspeicherung_Zeigen(gespeichert, QArbeit, QStringLiteral("TFArtikel_Fertigung._Arbeitsplan_Lesen()")))
        return;
    // The counters are reset after the save has succeeded, so a refused row leaves count and total
    // matching the rows still on screen.
    Arbeitsgaenge = 0;
    Summe = 0;
    try {
        QArbeit->close();
        // The transaction is renewed between close and open: the query must not be open in it, and
        // the new one lets the read see what other transactions have committed in the meantime.
        transaktionErneuern(ta_Arbeit);
        QArbeit->paramByName(QStringLiteral("cArtikelNr")).setAsString(ArtikelNr);
        QArbeit->open();
        for (QArbeit->first(); !QArbeit->eof(); QArbeit->next()) {
            ++Arbeitsgaenge;
            // Each cost is rounded before it is added, so the total equals the sum of the figures
            // in the grid. Three operations of 0.334 show 0,33 each and add up to 0,99, while the
            // unrounded sum of 1.002 would show 1,00.
            Summe += _Runden(2, QArbeit->fieldByName(QStringLiteral("BERFERTKOSTEN")).asDouble());
        }
        // The loop leaves the cursor behind the last row, so it is set back to the first before
        // the remembered operation is looked for.
        QArbeit->first();
        if (merken > 0)
            QArbeit->locate(QStringLiteral("NUMMER"), merken);
    } catch (const std::exception& e) {
        _Fehlermeldung_Dataset(QArbeit, QStringLiteral("TFArtikel_Fertigung._Arbeitsplan_Lesen()"),
                                            QStringLiteral("Fehler beim Ausführen der Abfrage (Arbeitsplan)."),
                                            QString::fromUtf8(e.what()), &e);
    }
    // Runs after an error too; the labels then show what was counted up to that point, which is 0
    // when the query did not open.
    lbl_Arbeitsplan->setText(QStringLiteral("Arbeitsplan [%1 Arbeitsgänge]").arg(Arbeitsgaenge));
    lbl_Summe->setText(zahlText(Summe, 2));
}

// Writes the operation being edited and tells the user about a failure. Most actions begin with it
// and stop on false, so that m_ap does not work on a plan that differs from the one on screen.
bool TFArtikel_Fertigung::_Speichern()
{
    return _Zeilenspeicherung_Zeigen(_Listenzeile_Speichern(QArbeit), QArbeit,
                                     QStringLiteral("TFArtikel_Fertigung._Speichern()"));
}

// Collects what the operation texts need to know about the material. The part size is taken from
// the input fields, so values on screen count even if the article is not saved yet. Exaktmasse is
// true for the exact text "J" alone; a missing field counts as no.
T_dataArbeitsplan::TMaterialAngaben TFArtikel_Fertigung::materialAngaben() const
{
    T_dataArbeitsplan::TMaterialAngaben m;
    const MaterialDaten md = materialLesen(edt_MaterialNr->text().trimmed().toInt());
    m.Vorhanden = md.da;
    m.Exaktmasse = artikelfeld("TEILEMASSE_SIND_EXAKTMASSE").toString() == QLatin1String("J");
    m.TeileMass1 = zahlAus(edt_TeilemassX);
    m.TeileMass2 = zahlAus(edt_TeilemassY);
    m.FormatZ = md.formatZ;
    m.MatBezeich = md.bez;
    m.MatWerkst = md.werkst;
    return m;
}

// Follows a change of KOSTST in the row being edited: it looks up the cost centre, then fills in
// its operation text and set-up time and finally offers the linked articles. The values are set in
// the row and reach the database when that row is saved.
void TFArtikel_Fertigung::kostenstelleGeaendert()
{
    mv::db::Field& f = QArbeit->fieldByName(QStringLiteral("KOSTST"));
    const int kost = f.asInteger();
    const QVariant vorher = f.oldValue();
    double ruest = 0;
    QString text;
    bool gefunden = false;
    {
        // The surrounding block ends this read transaction before the message box below can wait
        // for the user.
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter waechter(&t);
        const QVariant v = datenzugriff::wert(&t,
                                            QStringLiteral("select coalesce(k.RUESTZEIT_VORGABE, 0) from KOSTENST k "
                                                           "where k.KOSTENSTNR = :iKostSt"),
                                            {{QStringLiteral("iKostSt"), kost}});
        waechter.festschreiben();
        // The query returns no value when the cost centre does not exist. A missing set-up default
        // is turned into 0 by coalesce, so 0 means found without a default, and an invalid value
        // means not found.
        gefunden = v.isValid();
        ruest = v.toDouble();
    }
    if (!gefunden) {
        mv::vcl::messageDlg(QStringLiteral("Die Kostenstelle ") + QString::number(kost)
                                + QStringLiteral(" ist nicht ") + QStringLiteral("(mehr) vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Entering the number the row already had changes nothing, so a text or set-up time edited by
    // hand is not overwritten. The check stands after the lookup; a cost centre that has been
    // deleted is therefore reported even when its number did not change.
    if (vorher.isValid() && vorher.toInt() == kost)
        return;
    const T_dataArbeitsplan::TMaterialAngaben m = materialAngaben();
    // a text that cannot be read leaves the operation's text as it is
    const TErgebnis<QString> agText = m_ap->_Arbeitsgang_Text(kost, m);
    if (_Ergebnis_Zeigen(agText, QStringLiteral("T_dataArbeitsplan._Arbeitsgang_Text()")))
        QArbeit->fieldByName(QStringLiteral("ARBGANG")).setAsString(*agText);
    // A default of 0 keeps the set-up time already in the row.
    if (ruest > 0)
        QArbeit->fieldByName(QStringLiteral("RZEIT")).setAsDouble(ruest);
    // Counts the linked articles so that the dialog is not opened for an empty list. The later
    // call takes the cost centre by value, because the current row may be another one by then, and
    // it is tied to this page, so it lapses if the page is destroyed first.
    int verknuepft = 0;
    {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter waechter(&t);
        verknuepft = datenzugriff::wert(&t,
                                      QStringLiteral("select count(*) from KOST_ARTIKEL k where k.KOSTENSTELLE = :iKostSt"),
                                      {{QStringLiteral("iKostSt"), kost}})
                         .toInt();
        waechter.festschreiben();
    }
    // the dialog runs after the change is through, not inside it
    if (verknuepft > 0)
        QTimer::singleShot(0, this, [this, kost] { mv::vcl::guarded([this, kost] { _Verknuepfte_Artikel_Uebernehmen(kost); }); });
}

// Lets the user choose among the articles linked to a cost centre and adds them to this article's
// parts list. Nothing changes when the dialog is cancelled or when no copy was made. The last
// copied article is opened, and an article that now has a parts list becomes type B.
void TFArtikel_Fertigung::_Verknuepfte_Artikel_Uebernehmen(int KostSt)
{
    TFKost_Artikel dlg(window());
    dlg.KostenstNr = KostSt;
    dlg.showModal();
    // read typed: the dialog's choice for callers by name is taken
    _Auswahl_Zuruecknehmen(&dlg);
    if (!dlg.Uebernommen)
        return;
    TStuecklisteBearbeitung sb;
    QString letzte;
    const int kopien = sb._Verknuepfte_Artikel_Uebernehmen(ArtikelNr, dlg.Gewaehlte(), letzte);
    if (kopien == 0)
        return;
    _Artikel_Oeffnen_Mit_Owner(window(), letzte, 20, 20);
    _Speichern();
    if (ArtikelTyp.trimmed() != QLatin1String("B")) {
        // The type belongs to the article form, which is found through the OwnerForm property. If
        // the page sits in another window the cast gives null and that step is skipped.
        if (auto* host = qobject_cast<TFArtikel*>(property("OwnerForm").value<QObject*>()))
            host->_Artikeltyp_Baugruppe_Setzen();
        // The page keeps its own copy of the type, updated here so that a second run does not
        // switch the article again.
        ArtikelTyp = QStringLiteral("B");
    }
    mv::vcl::messageDlg(QStringLiteral("Die ausgewählten Artikel wurden in die Stückliste aufgenommen\r\nund Artikel '")
                            + ArtikelNr + QStringLiteral("' automatisch auf ") + QStringLiteral("Baugruppe umgestellt.")
                            + QStringLiteral("\r\n") + QStringLiteral("\r\n") + QStringLiteral("Bitte prüfen Sie die ")
                            + QStringLiteral("Stücklistenmengen für Artikel '") + ArtikelNr + QStringLiteral("'."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Adds an empty operation at the next position. Position and number are fetched beforehand, and a
// failure in any step is shown and ends the action before the insert or the read.
void TFArtikel_Fertigung::_Neuer_Arbeitsgang()
{
    if (ArtikelNr.isEmpty() || !_Speichern())
        return;
    const TErgebnis<int> agpos = m_ap->_Naechste_AgPos(ArtikelNr);
    if (!_Ergebnis_Zeigen(agpos, QStringLiteral("T_dataArbeitsplan._Naechste_AgPos()")))
        return;
    const TErgebnis<int> nummer = m_ap->_ArbeitA_NextNummer();
    if (!_Ergebnis_Zeigen(nummer, QStringLiteral("T_dataArbeitsplan._ArbeitA_NextNummer()")))
        return;
    if (!_Ergebnis_Zeigen(m_ap->_Arbeitsgang_Neu(ArtikelNr, *nummer, *agpos),
                          QStringLiteral("TFArtikel_Fertigung._Neuer_Arbeitsgang()")))
        return;
    _Arbeitsplan_Lesen();
    // The read returns to the operation that was current before, so the new one has to be looked
    // up by its number.
    QArbeit->locate(QStringLiteral("NUMMER"), *nummer);
    grd_Arbeitsplan->setFocus();
}

void TFArtikel_Fertigung::_Arbeitsgang_Aus_Kostenstellenliste()
{
    if (ArtikelNr.isEmpty() || !_Speichern())
        return;
    // one operation per ticked cost centre
    QList<int> kostenstellen;
    for (const TKostenstelleGewaehlt& k : _Kostenstellen_Waehlen())
        kostenstellen << k.KostenstNr;
    if (kostenstellen.isEmpty())
        return;
    // The material is read once and used for all the chosen cost centres, since it does not change
    // during the run.
    const T_dataArbeitsplan::TMaterialAngaben m = materialAngaben();
    int nummer = -1;
    for (const int kost : kostenstellen) {
        if (kost < 0)
            continue;
        // the first failure is shown and ends the run
        const TErgebnis<int> neu = m_ap->_Arbeitsgang_Anhaengen(ArtikelNr, kost, m);
        // Operations appended before a failure stay in the plan and appear with the read below.
        // nummer holds the last one that succeeded and remains -1 when the first one already
        // failed, so the cursor is then left alone.
        if (!_Ergebnis_Zeigen(neu, QStringLiteral("T_dataArbeitsplan._Arbeitsgang_Anhaengen()")))
            break;
        nummer = *neu;
    }
    _Arbeitsplan_Lesen();
    if (nummer > 0)
        QArbeit->locate(QStringLiteral("NUMMER"), nummer);
    grd_Arbeitsplan->setFocus();
}

// Puts another cost centre into the current operation. An empty plan gets its first operation
// instead, through the same call that appends from the cost centre list. It saves before the
// selection opens, so a row that cannot be written stops it early.
void TFArtikel_Fertigung::_Arbeitsgang_Kostenstelle_Aendern()
{
    if (ArtikelNr.isEmpty() || !_Speichern())
        return;
    // the first ticked cost centre (the list's current row when none is
    // ticked) goes into the current operation
    const QList<TKostenstelleGewaehlt> gewaehlt = _Kostenstellen_Waehlen();
    if (gewaehlt.isEmpty() || gewaehlt.first().KostenstNr < 0)
        return;
    const int kost = gewaehlt.first().KostenstNr;
    if (!QArbeit->active() || QArbeit->isEmpty()) {
        // no operation to change yet: the plan gets its first one
        const TErgebnis<int> nummer = m_ap->_Arbeitsgang_Anhaengen(ArtikelNr, kost, materialAngaben());
        _Ergebnis_Zeigen(nummer, QStringLiteral("T_dataArbeitsplan._Arbeitsgang_Anhaengen()"));
        _Arbeitsplan_Lesen();
        // The result is tested before it is dereferenced, as a failed append carries no number.
        if (nummer && *nummer > 0)
            QArbeit->locate(QStringLiteral("NUMMER"), *nummer);
        grd_Arbeitsplan->setFocus();
        return;
    }
    QVariant text;
    {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter waechter(&t);
        text = datenzugriff::wert(&t, QStringLiteral("select coalesce(k.ARBGANGTEXT, '') from KOSTENST k where k.KOSTENSTNR = :iKostSt"),
                                {{QStringLiteral("iKostSt"), kost}});
        waechter.festschreiben();
    }
    if (!QArbeit->isEditing())
        QArbeit->edit();
    // The text goes in before KOSTST, because setting the cost centre runs kostenstelleGeaendert,
    // which may replace it with the text m_ap builds. In the reverse order the plain text would
    // overwrite that one; this way it remains when m_ap's text cannot be read.
    if (text.isValid())
        QArbeit->fieldByName(QStringLiteral("ARBGANG")).setAsString(text.toString());
    // the cost-centre rule of the grid follows (operation text, set-up
    // default, linked articles)
    QArbeit->fieldByName(QStringLiteral("KOSTST")).setAsInteger(kost);
    if (_Speichern())
        _Arbeitsplan_Lesen();
    grd_Arbeitsplan->setFocus();
}

// Appends the operations of another article to this plan. The save comes after the selection, so a
// cancelled selection writes nothing, and before the append, so the existing operations are stored
// by then.
void TFArtikel_Fertigung::_Arbeitsplan_Aus_Artikel()
{
    if (ArtikelNr.isEmpty())
        return;
    QString vorlage;
    if (!_Artikelliste_Auswahl(vorlage) || vorlage.trimmed().isEmpty())
        return;
    if (!_Speichern())
        return;
    _Ergebnis_Zeigen(m_ap->_Arbeitsplan_Aus_Artikel_Anhaengen(ArtikelNr, vorlage.trimmed()),
                     QStringLiteral("T_dataArbeitsplan._Arbeitsplan_Aus_Artikel_Anhaengen()"));
    _Arbeitsplan_Lesen();
}

void TFArtikel_Fertigung::_Arbeitsgang_Loeschen()
{
    if (!QArbeit->active() || QArbeit->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den gewählten Arbeitsgang entfernen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // An edit on the row to be deleted is dropped instead of saved, as a refused save would
    // otherwise block the deletion. Article and number are read after the cancel, so they are the
    // stored values and not half-typed ones.
    if (QArbeit->isEditing())
        QArbeit->cancel();
    _Ergebnis_Zeigen(m_ap->_Arbeitsgang_Loeschen(QArbeit->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                                 QArbeit->fieldByName(QStringLiteral("NUMMER")).asInteger()),
                     QStringLiteral("TFArtikel_Fertigung._Arbeitsgang_Loeschen()"));
    _Arbeitsplan_Lesen();
}

// Replaces the whole plan with the one from the article's Excel file. It does nothing without an
// article, a file path or the Office module. The question is asked when the last read found
// operations; an empty plan is filled without asking.
void TFArtikel_Fertigung::_Excel_Arbeitsplan_Neu()
{
    if (ArtikelNr.isEmpty() || ExterneKalkulationPfad.trimmed().isEmpty() || !_dataOleOffice)
        return;
    if (Arbeitsgaenge > 0
        && mv::vcl::messageDlg(QStringLiteral("Soll der vorhandene Arbeitsplan gelöscht und durch den Arbeitsplan aus der "
                                              "Excel-Datei übernommen werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (!_Speichern())
        return;
    // The query is closed and the page's transaction ended before m_ap rewrites the rows, so the
    // page keeps no transaction of its own open on them meanwhile. Both are set up again by the
    // read at the end, which therefore also runs after a failed import.
    QArbeit->close();
    fensterbau::abschliessen(ta_Arbeit);
    {
        const QString routine = QStringLiteral("TFArtikel_Fertigung._Arbeitsplan_Aus_Excel()");
        const TErgebnis<QStringList> r = m_ap->_Arbeitsplan_Aus_Excel(ArtikelNr, ExterneKalkulationPfad, *_dataOleOffice);
        // A successful result still carries a list of texts for what was skipped. Each is shown as
        // a refusal of its own, while the rest of the import stands.
        if (_Ergebnis_Zeigen(r, routine))
            for (const QString& uebersprungen : *r)
                _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(uebersprungen), routine);
    }
    _Arbeitsplan_Lesen();
}

// Fetches the times from the Excel file without asking first, as the operations are meant to stay.
// Saving, releasing the transaction and reading again follow the same order as for the full
// import.
void TFArtikel_Fertigung::_Excel_Zeiten_Holen()
{
    if (ArtikelNr.isEmpty() || ExterneKalkulationPfad.trimmed().isEmpty() || !_dataOleOffice || !_Speichern())
        return;
    QArbeit->close();
    fensterbau::abschliessen(ta_Arbeit);
    {
        const QString routine = QStringLiteral("TFArtikel_Fertigung._Zeiten_Aus_Excel()");
        const TErgebnis<QStringList> r = m_ap->_Zeiten_Aus_Excel(ArtikelNr, ExterneKalkulationPfad, *_dataOleOffice);
        if (_Ergebnis_Zeigen(r, routine))
            for (const QString& uebersprungen : *r)
                _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(uebersprungen), routine);
    }
    _Arbeitsplan_Lesen();
}

void TFArtikel_Fertigung::_Dateien_Abgelegt(const QStringList& Dateien)
{
    // only while the plan has operations; a ".dxf" or any other file is ignored
    if (!QArbeit->active() || QArbeit->isEmpty())
        return;
    // The drop may contain several files; the work plan class picks the usable one, and an empty
    // name means there was none. The save waits for this, so an unsuitable drop does not write the
    // row.
    const QString geo = T_dataArbeitsplan::_GeoDatei_Aus_Drop(Dateien);
    if (geo.isEmpty() || !_Speichern())
        return;
    // The file goes to the current operation, not to the one under the mouse pointer. The plan is
    // read again when the assignment succeeded.
    if (_Ergebnis_Zeigen(m_ap->_GeoDatei_Zuweisen(QArbeit->fieldByName(QStringLiteral("NUMMER")).asInteger(), geo),
                         QStringLiteral("TFArtikel_Fertigung.DropFiles()")))
        _Arbeitsplan_Lesen();
}

// Handles F8 in the material field and files dropped on the grid. Returning true ends the event
// here, so the field or grid does not process it as well; whatever is not handled goes on to the
// base class.
bool TFArtikel_Fertigung::eventFilter(QObject* o, QEvent* e)
{
    if (o == edt_MaterialNr && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
        mv::vcl::guarded([this] { _Material_Auswahl(); });
        return true;
    }
    if (o == grd_Arbeitsplan) {
        if (e->type() == QEvent::DragEnter) {
            auto* d = static_cast<QDragEnterEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                // Qt delivers a drop only if the drag was accepted on entering. Links to non-local
                // targets pass here too and are sorted out at the drop.
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            QStringList dateien;
            // Non-local links are left out, so the list may be empty; _Dateien_Abgelegt then finds
            // no usable file and changes nothing.
            for (const QUrl& u : d->mimeData()->urls())
                if (u.isLocalFile())
                    dateien << u.toLocalFile();
            mv::vcl::guarded([this, dateien] { _Dateien_Abgelegt(dateien); });
            d->acceptProposedAction();
            return true;
        }
    }
    return mv::vcl::Form::eventFilter(o, e);
}

void TFArtikel_Fertigung::keyDown(mv::vcl::KeyEventArgs& args)
{
    // F2 in a cell the grid edits in place is the grid's
    const mv::comp::TwowDBGridColumn* zelle =
        grd_Arbeitsplan->Columns().ColumnAtPosition(grd_Arbeitsplan->CellCursorColumn());
    // A missing column counts as a cell without in-place editing, so F2 opens the text editor
    // there as well. The key is marked as handled before the modal window opens.
    if (args.key == Qt::Key_F2 && grd_Arbeitsplan->hasFocus() && !(zelle && zelle->InlineEdit)) {
        args.handled = true;
        mv::vcl::guarded([this] { _Arbeitsgang_Text(); });
        return;
    }
    // F9 works wherever the focus is on the page, whereas F8 needs the grid, because in the
    // material field it chooses a material.
    if (args.key == Qt::Key_F9) {
        args.handled = true;
        mv::vcl::guarded([this] { _Arbeitsplan_Aus_Artikel(); });
        return;
    }
    if (args.key == Qt::Key_F8 && grd_Arbeitsplan->hasFocus()) {
        args.handled = true;
        mv::vcl::guarded([this] { _Arbeitsgang_Kostenstelle_Aendern(); });
        return;
    }
    if (args.key == Qt::Key_F5 && (args.modifiers & Qt::ControlModifier)) {
        args.handled = true;
        mv::vcl::guarded([this] {
            // The result is not tested here: if the row cannot be written, _Arbeitsplan_Lesen
            // tries the save itself and leaves the rows as they are.
            _Speichern();
            _Material_Anzeigen();
            _Arbeitsplan_Lesen();
        });
        return;
    }
    mv::vcl::Form::keyDown(args);
}
