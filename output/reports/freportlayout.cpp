/*
 * Builds the window for the print layouts and moves a layout between two grids, the entry fields
 * and ReportDM. Aktualisieren fills the layout grid; Layout_Laden copies the highlighted row into
 * the fields and has Kunden_Aktualisieren fetch the customers assigned to it. On the way back
 * werteLesen gathers the fields into a TReportLayoutWerte, ReportDM writes it, and the grid is
 * read afresh. The current row of grd_Uebersicht is the state the actions share through
 * LayoutNummer and IstStandard. A reload puts that row back to the first one, so Speichern and Neu
 * remember the number and locate it again.
 */
#include "output/reports/freportlayout.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/raveprintdialog.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "output/reports/reportdm.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/richtext/rtf.h"
#include "platform/richtext/rtfparser.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Builds a read-only grid from pairs of field name and title. The fields in verborgen become
// invisible columns, so that their values can still be fetched by name with GetAsString or
// GetAsInteger.
mv::comp::TwowDBGrid* gitter(QWidget* eltern, const char* name, const QList<QPair<QString, QString>>& spalten,
                             const QStringList& verborgen)
{
    auto* g = benannt(new mv::comp::TwowDBGrid(eltern), name);
    // The cache lets the grid keep its rows after uebernehmen has taken the data source away and
    // closed the query.
    g->SetDataCache(true);
    g->ReadOnly = true;
    for (const auto& s : spalten) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Add();
        c->SetFieldName(s.first);
        c->SetTitle(s.second);
    }
    for (const QString& f : verborgen) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Add();
        c->SetFieldName(f);
        c->SetVisible(false);
    }
    return g;
}

// the grid takes the rows of the query over and keeps them; the query is closed
void uebernehmen(mv::comp::TwowDBGrid* grid, mv::db::Query* q, mv::db::Transaction* t)
{
    // The old rows go first, so a read that throws below leaves an empty grid, not rows of an
    // earlier state.
    grid->Clear();
    // read in a transaction of its own, rolled back when the read fails
    TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
    q->open();
    // The source lives only for the handover: setting it lets the grid read the rows, and setting
    // nullptr detaches the grid again. Both must happen before the query closes and before the
    // source is destroyed at the end of the function.
    auto quelle = std::make_unique<mv::db::DataSource>();
    quelle->setDataSet(q);
    grid->SetDataSource(quelle.get());
    grid->SetDataSource(nullptr);
    q->close();
    ta.festschreiben();
    // Puts the grid on its first row, so callers that want another row must locate it afterwards.
    grid->First();
}

QLineEdit* feld(QWidget* eltern, const char* name) { return benannt(new QLineEdit(eltern), name); }

QTextEdit* richEdit(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QTextEdit(eltern), name);
    e->setAcceptRichText(true);
    return e;
}

// Accepts both forms a stored text can have. A plain text is shown as it is, but werteLesen reads
// the editors back as RTF, so it is stored as RTF after the next save.
void rtfSetzen(QTextEdit* e, const QString& text)
{
    if (mv::richtext::isRtf(text))
        mv::richtext::setRtf(e->document(), text);
    else
        e->setPlainText(text);
}

} // namespace

// F2 in a rich edit: the font dialog for the selected text
class RichEditF2 : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the four text editors only, which is why the result of the cast is used without
    // a null check. Keys other than F2 return false and reach the editor as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            auto* edit = qobject_cast<QTextEdit*>(o);
            bool ok = false;
            // With a selection the chosen font applies to the selected text, without one to what
            // is typed next. When the dialog is cancelled, ok is false and the font stays.
            const QFont f = QFontDialog::getFont(&ok, edit->currentFont(), edit);
            if (ok)
                edit->setCurrentFont(f);
            edit->setFocus();
            // True swallows the key, so the editor itself does not see F2.
            return true;
        }
        return false;
    }
};

// Creates the widgets and connections but reads no data; the first load waits for doShow.
TFReportLayout::TFReportLayout(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FReportLayout"));
    setClassName(QStringLiteral("TFReportLayout"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Report-Layout"));
    resize(1000, 650);

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Report-Layout"),
                               QStringLiteral("Definieren Sie hier Grafiken und Positionen für die Ausdrucke. Weitere "
                                              "Layouts können Kunden zugewiesen werden, welche andere Grafiken als "
                                              "Standard ausgegeben werden."),
                               60);
    haupt->addWidget(ip_Kopf);
    auto* splitter = new QSplitter(this);
    haupt->addWidget(splitter, 1);

    // left: overview, name, buttons
    auto* links = new QWidget(splitter);
    auto* vl = new QVBoxLayout(links);
    vl->addWidget(new QLabel(QStringLiteral("Übersicht"), links));
    // Two columns are visible. The hidden ones carry the rest of the layout row, and Layout_Laden
    // takes the field contents from them without another query, so a field added there also needs
    // its column here.
    grd_Uebersicht = gitter(links, "grd_Uebersicht",
                            {{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                             {QStringLiteral("STANDARD"), QStringLiteral("Standard")}},
                            {QStringLiteral("NUMMER"), QStringLiteral("FENSTERBRIEFTEXT"), QStringLiteral("INFOTEXT_OBEN"),
                             QStringLiteral("INFOTEXT_UNTEN"), QStringLiteral("GRUSSFORMEL"),
                             QStringLiteral("KOPF_BEREICH_JPG_PFADNAME"), QStringLiteral("KOPF_BEREICH_JPG_PFADNAME2"),
                             QStringLiteral("LOGO_BEREICH_JPG_PFADNAME"), QStringLiteral("FUSS_BEREICH_JPG_PFADNAME"),
                             QStringLiteral("TOP_KOPFGRAFIK"), QStringLiteral("HEIGHT_KOPFGRAFIK"),
                             QStringLiteral("TOP_FUSSGRAFIK"), QStringLiteral("VORSCHAU_ZOOM")});
    vl->addWidget(grd_Uebersicht, 1);
    vl->addWidget(new QLabel(QStringLiteral("Bezeichnung"), links));
    ed_Bezeichnung = feld(links, "ed_Bezeichnung");
    vl->addWidget(ed_Bezeichnung);
    auto* knoepfe = new QHBoxLayout;
    btn_Aktualisieren = benannt(new QPushButton(QStringLiteral("Aktualisieren"), links), "btn_Aktualisieren");
    btn_Neu = benannt(new QPushButton(QStringLiteral("Neu"), links), "btn_Neu");
    btn_Loeschen = benannt(new QPushButton(QStringLiteral("Löschen"), links), "btn_Loeschen");
    btn_Speichern = benannt(new QPushButton(QStringLiteral("Speichern"), links), "btn_Speichern");
    btn_Schliessen = benannt(new QPushButton(QStringLiteral("Schließen"), links), "btn_Schliessen");
    for (QPushButton* b : {btn_Aktualisieren, btn_Neu, btn_Loeschen, btn_Speichern, btn_Schliessen})
        knoepfe->addWidget(b);
    vl->addLayout(knoepfe);
    btn_Testseite = benannt(new QPushButton(QStringLiteral("Testseite drucken"), links), "btn_Testseite");
    vl->addWidget(btn_Testseite);

    // right: the pages
    pc_Seiten = benannt(new QTabWidget(splitter), "pc_Seiten");
    // the page titles stay whole whatever the style; too many scroll
    pc_Seiten->setElideMode(Qt::ElideNone);
    pc_Seiten->setUsesScrollButtons(true);
    auto seite = [this](const char* name, const QString& titel) {
        auto* w = benannt(new QWidget(pc_Seiten), name);
        pc_Seiten->addTab(w, titel);
        return w;
    };
    ts_Texte = seite("ts_Texte", QStringLiteral("Texte"));
    ts_Kopf1 = seite("ts_Kopf1", QStringLiteral("Kopfbereich 1. Seite"));
    ts_Kopf2 = seite("ts_Kopf2", QStringLiteral("Kopfbereich Folgeseiten"));
    ts_Logo = seite("ts_Logo", QStringLiteral("Logo"));
    ts_Fuss = seite("ts_Fuss", QStringLiteral("Fussbereich"));
    ts_Referenz = seite("ts_Referenz", QStringLiteral("Referenz"));

    auto* texte = new QGridLayout(ts_Texte);
    // One filter object serves all four editors; the window owns it as its parent.
    auto* f2 = new RichEditF2(this);
    int zeile = 0;
    // Each tuple holds the address of a member pointer, so the loop can create the editor and
    // store it in the member. Every text takes two grid rows: the labels land in rows 0, 2, 4 and
    // 6, the editors in 1, 3, 5 and 7, and the hint below in row 8.
    for (auto [edit, name, titel] :
         {std::tuple{&re_Fensterbrieftext, "re_Fensterbrieftext", "Fensterbrieftext"},
          std::tuple{&re_InfotextOben, "re_InfotextOben", "Infotext oben / unter dem Vorspanntext"},
          std::tuple{&re_InfotextUnten, "re_InfotextUnten", "Infotext unten / unter dem Nachspanntext"},
          std::tuple{&re_Grussformel, "re_Grussformel", "Grussformel"}}) {
        *edit = richEdit(ts_Texte, name);
        (*edit)->installEventFilter(f2);
        texte->addWidget(new QLabel(QString::fromUtf8(titel), ts_Texte), zeile++, 0);
        texte->addWidget(*edit, zeile++, 0);
    }
    texte->addWidget(new QLabel(QStringLiteral("(Bearbeitung über rechte Maustaste oder F2)"), ts_Texte), zeile, 0);

    // Fills one picture page: path and button in row 0, the hint in row 1, number fields from row
    // 2 on, then the picture across both columns. The first header page has two numbers, so its
    // picture sits in row 4; the logo page has none and shows it in row 2.
    auto bildseite = [this](QWidget* s, QLineEdit*& pfad, const char* name, QLabel*& bild, const char* bildname,
                            QList<std::tuple<QLineEdit**, const char*, QString>> zahlen) {
        auto* g = new QGridLayout(s);
        pfad = feld(s, name);
        auto* knopf = new QPushButton(QStringLiteral("..."), s);
        knopf->setObjectName(QLatin1String(name) + QStringLiteral("_Knopf"));
        g->addWidget(pfad, 0, 0);
        g->addWidget(knopf, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Grafikdatei muss im Reportverzeichnis liegen!"), s), 1, 0);
        int r = 2;
        for (auto& [ziel, n, titel] : zahlen) {
            g->addWidget(new QLabel(titel, s), r, 0);
            *ziel = feld(s, n);
            g->addWidget(*ziel, r++, 1);
        }
        bild = benannt(new QLabel(s), bildname);
        g->addWidget(bild, r, 0, 1, 2);
        g->setRowStretch(r, 1);
        // The click handler runs long after this lambda has returned, so it captures its own copy
        // of the pointer and not the reference parameter.
        QLineEdit* ziel = pfad;
        connect(knopf, &QPushButton::clicked, this, [this, ziel] {
            const QString start = _dataGlobal ? _dataGlobal->_Pfad_Mit_Backslash(Programm_Verzeichnis) + QStringLiteral("Reports/")
                                              : QString();
            // BildWaehlen is looked up at the click, so a function assigned later is the one that
            // runs. An empty answer, as from a cancelled dialog, leaves the path as it was.
            const QString datei = BildWaehlen ? BildWaehlen(start) : QString();
            if (!datei.isEmpty())
                ziel->setText(datei);
        });
    };
    bildseite(ts_Kopf1, ed_KopfPfad, "ed_KopfPfad", img_Kopf, "img_Kopf",
              {{&ed_TopKopf, "ed_TopKopf", QStringLiteral("Grafik beginnt bei (cm):")},
               {&ed_HeightKopf, "ed_HeightKopf", QStringLiteral("Grafik hat eine Höhe von (cm):")}});
    bildseite(ts_Kopf2, ed_KopfPfad2, "ed_KopfPfad2", img_Kopf2, "img_Kopf2", {});
    bildseite(ts_Logo, ed_LogoPfad, "ed_LogoPfad", img_Logo, "img_Logo", {});
    bildseite(ts_Fuss, ed_FussPfad, "ed_FussPfad", img_Fuss, "img_Fuss",
              {{&ed_TopFuss, "ed_TopFuss", QStringLiteral("Grafik beginnt bei (cm):")}});
    // The default choice is the file dialog, which returns an empty string on cancel.
    BildWaehlen = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("JPG (*.jpg)"));
    };

    auto* referenz = new QVBoxLayout(ts_Referenz);
    auto* kunde = new QTabWidget(ts_Referenz);
    auto* tsKunde = new QWidget(kunde);
    tsKunde->setObjectName(QStringLiteral("ts_Kunde"));
    kunde->addTab(tsKunde, QStringLiteral("Kunde"));
    referenz->addWidget(kunde);
    auto* vk = new QVBoxLayout(tsKunde);
    grd_Kunden = gitter(tsKunde, "grd_Kunden",
                        {{QStringLiteral("REFERENZNUMMER"), QStringLiteral("Nummer")},
                         {QStringLiteral("SUCHNAME"), QStringLiteral("Suchname")},
                         {QStringLiteral("NAME"), QStringLiteral("Name")},
                         {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                         {QStringLiteral("LAND"), QStringLiteral("Land")},
                         {QStringLiteral("STRASSE"), QStringLiteral("Straße")},
                         {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
                         {QStringLiteral("ORT"), QStringLiteral("Ort")}},
                        {QStringLiteral("NUMMER")});
    vk->addWidget(grd_Kunden, 1);
    auto* kk = new QHBoxLayout;
    btn_KundeNeu = benannt(new QPushButton(QStringLiteral("Neu"), tsKunde), "btn_KundeNeu");
    btn_KundeLoeschen = benannt(new QPushButton(QStringLiteral("Löschen"), tsKunde), "btn_KundeLoeschen");
    kk->addWidget(btn_KundeNeu);
    kk->addWidget(btn_KundeLoeschen);
    kk->addStretch();
    vk->addLayout(kk);

    // Testseite_Drucken passes this dialog on; the window is its parent and so destroys it.
    rpd_Testseite = benannt(new TRavePrintDialog(this), "rpd_Testseite");

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_Testseite, &QPushButton::clicked, this, [this] { Testseite_Drucken(); });
    connect(btn_KundeNeu, &QPushButton::clicked, this, [this] { Kunde_Neu(); });
    connect(btn_KundeLoeschen, &QPushButton::clicked, this, [this] { Kunde_Loeschen(); });
    // The right mouse button on "Speichern" opens the zoom menu; the custom policy is what makes
    // the button emit the signal connected next.
    btn_Speichern->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btn_Speichern, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Zoom in"), [this] { Zoom(1); });
        m.addAction(QStringLiteral("Zoom out"), [this] { Zoom(-1); });
        m.exec(btn_Speichern->mapToGlobal(p));
    });
    grd_Uebersicht->OnClick = [this](mv::comp::TwowCustomDBGrid&) { Layout_Laden(); };
    grd_Kunden->OnClick = [this](mv::comp::TwowCustomDBGrid&) { Layout_Laden(); };
}

TFReportLayout::~TFReportLayout() = default;

void TFReportLayout::FormCreate()
{
    // The data module is created by the first user and belongs to the application, so it outlives
    // this window and is shared with whatever else uses ReportDM.
    if (!ReportDM)
        ReportDM = new TReportDM(qApp);
    pc_Seiten->setCurrentWidget(ts_Texte);
}

void TFReportLayout::doShow()
{
    // The rows are read on each showing, after the base class has done its part.
    TFQuorForm_MV::doShow();
    Aktualisieren();
}

int TFReportLayout::LayoutNummer() const
{
    // 0 stands for "no layout" when the grid is empty. Kunden_Aktualisieren passes it on as the
    // query parameter in that case.
    return grd_Uebersicht->Count() > 0 ? grd_Uebersicht->GetAsInteger(QStringLiteral("NUMMER")) : 0;
}

bool TFReportLayout::IstStandard() const
{
    // Blanks and case do not matter: "j " counts as standard just like "J". An empty grid has no
    // standard layout, so the result is false.
    return grd_Uebersicht->Count() > 0
           && grd_Uebersicht->GetAsString(QStringLiteral("STANDARD")).trimmed().toUpper() == QLatin1String("J");
}

void TFReportLayout::Aktualisieren()
{
    // The same check as in FormCreate, so that a refresh also works when it is called before the
    // window was set up.
    if (!ReportDM)
        ReportDM = new TReportDM(qApp);
    try {
        fensterbau::anbinden({ReportDM->IBTransaction}, {ReportDM->qryUebersicht});
        // A failure is reported and not passed on; the grid is then empty, because uebernehmen
        // clears it before reading.
        uebernehmen(grd_Uebersicht, ReportDM->qryUebersicht, ReportDM->IBTransaction);
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(ReportDM->qryUebersicht, QStringLiteral("TFReportLayout.Aktualisieren"),
                                              QString(), &ex);
    }
    // Runs after a failed read too, so that the fields are emptied along with the grid and do not
    // show a layout that is no longer listed.
    Layout_Laden();
}

namespace {

// a name without folder lies in the report folder, as the report projects find it
QString reportDatei(const QString& Pfad)
{
    // "kopf.jpg" becomes the report folder plus "kopf.jpg", while an absolute path stays
    // untouched. An empty path stays empty; otherwise it would turn into the folder itself.
    if (!Pfad.isEmpty() && QFileInfo(Pfad).isRelative())
        return T_dataGlobal::_Pfad_Mit_Backslash(Report_Verzeichnis) + Pfad;
    return Pfad;
}

} // namespace

void TFReportLayout::bildZeigen(QLabel* Bild, const QString& Pfad)
{
    const QString datei = reportDatei(Pfad);
    QPixmap p;
    // A path that is empty, names no file or cannot be loaded as a picture clears the label, so
    // the picture of the layout shown before does not remain.
    if (!datei.isEmpty() && QFileInfo(datei).isFile() && p.load(datei)) {
        // m_zoom is a divisor: with 2, a picture of 800 by 200 pixels is shown at 400 by 100. It
        // must be at least 1, which Layout_Laden and Zoom both ensure.
        Bild->setPixmap(p.scaled(p.width() / m_zoom, p.height() / m_zoom));
    } else {
        Bild->clear();
    }
}

void TFReportLayout::Layout_Laden()
{
    const bool da = grd_Uebersicht->Count() > 0;
    // With an empty grid each value is an empty string, so the same assignments also serve to
    // clear the fields.
    auto wert = [&](const char* spalte) { return da ? grd_Uebersicht->GetAsString(QLatin1String(spalte)) : QString(); };
    ed_Bezeichnung->setText(wert("BEZEICHNUNG"));
    ed_KopfPfad->setText(wert("KOPF_BEREICH_JPG_PFADNAME"));
    ed_TopKopf->setText(wert("TOP_KOPFGRAFIK"));
    ed_HeightKopf->setText(wert("HEIGHT_KOPFGRAFIK"));
    ed_KopfPfad2->setText(wert("KOPF_BEREICH_JPG_PFADNAME2"));
    ed_LogoPfad->setText(wert("LOGO_BEREICH_JPG_PFADNAME"));
    ed_FussPfad->setText(wert("FUSS_BEREICH_JPG_PFADNAME"));
    ed_TopFuss->setText(wert("TOP_FUSSGRAFIK"));
    rtfSetzen(re_Fensterbrieftext, wert("FENSTERBRIEFTEXT"));
    rtfSetzen(re_InfotextOben, wert("INFOTEXT_OBEN"));
    rtfSetzen(re_InfotextUnten, wert("INFOTEXT_UNTEN"));
    rtfSetzen(re_Grussformel, wert("GRUSSFORMEL"));
    // An empty or non-numeric value converts to 0, and 0 or less becomes 1: "" gives 1, "-3" gives
    // 1, "4" gives 4. This has to come before the bildZeigen calls, which divide by m_zoom.
    const int zoom = wert("VORSCHAU_ZOOM").toInt();
    m_zoom = zoom <= 0 ? 1 : zoom;
    Kunden_Aktualisieren();
    bildZeigen(img_Kopf, ed_KopfPfad->text());
    bildZeigen(img_Kopf2, ed_KopfPfad2->text());
    bildZeigen(img_Logo, ed_LogoPfad->text());
    bildZeigen(img_Fuss, ed_FussPfad->text());
    const bool standard = IstStandard();
    // The standard layout opens the text, header and logo pages and locks the customer page; for
    // other layouts it is the reverse. The footer page is open for both. With an empty grid
    // IstStandard is false, so the second case applies.
    for (QWidget* s : {ts_Kopf1, ts_Kopf2, ts_Logo, ts_Texte})
        pc_Seiten->setTabEnabled(pc_Seiten->indexOf(s), standard);
    pc_Seiten->setTabEnabled(pc_Seiten->indexOf(ts_Referenz), !standard);
    pc_Seiten->setTabEnabled(pc_Seiten->indexOf(ts_Fuss), true);
}

void TFReportLayout::Kunden_Aktualisieren()
{
    if (!ReportDM)
        return;
    try {
        if (_dataGlobal)
            _dataGlobal->_Dataset_DB_Setzen(ReportDM->qryKunden);
        // The parameter must be set before uebernehmen opens the query, as it limits the rows to
        // the highlighted layout.
        ReportDM->qryKunden->paramByName(QStringLiteral("NUMMER_REPORTLAYOUT")).setAsInteger(LayoutNummer());
        uebernehmen(grd_Kunden, ReportDM->qryKunden, ReportDM->IBTransaction);
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(ReportDM->qryKunden, QStringLiteral("TFReportLayout.Kunden_Aktualisieren"),
                                              QString(), &ex);
    }
}

bool TFReportLayout::werteLesen(TReportLayoutWerte& W)
{
    // Fills W from the fields and the highlighted row. On false W is only partly filled and must
    // not be written.
    W.Nummer = LayoutNummer();
    W.Bezeichnung = ed_Bezeichnung->text();
    W.KopfPfad = ed_KopfPfad->text();
    W.KopfPfad2 = ed_KopfPfad2->text();
    W.LogoPfad = ed_LogoPfad->text();
    W.FussPfad = ed_FussPfad->text();
    const QLocale locale;
    for (auto [edit, ziel] : {std::pair{ed_TopKopf, &W.TopKopfgrafik}, std::pair{ed_HeightKopf, &W.HeightKopfgrafik},
                              std::pair{ed_TopFuss, &W.TopFussgrafik}}) {
        const QString t = edit->text().trimmed();
        // An empty field becomes a null QVariant, which keeps "no value" apart from a position of
        // 0.
        if (t.isEmpty()) {
            *ziel = QVariant();
            continue;
        }
        bool ok = false;
        // Three notations are tried in turn: the user's locale, German, then the plain form with a
        // decimal point. Where the locale rejects "2,5", the German rules read it as 2.5. The
        // first that succeeds wins, so the order decides how an ambiguous entry is read.
        double d = locale.toDouble(t, &ok);
        if (!ok)
            d = QLocale(QLocale::German).toDouble(t, &ok);
        if (!ok)
            d = t.toDouble(&ok);
        if (!ok) {
            messageDlg(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(t), MsgType::Error, mv::vcl::mbOK);
            return false;
        }
        *ziel = d;
    }
    // The texts are returned as RTF whatever form they were loaded in, which rtfSetzen recognises
    // on the next load.
    W.Fensterbrieftext = mv::richtext::toRtf(re_Fensterbrieftext->document());
    W.InfotextOben = mv::richtext::toRtf(re_InfotextOben->document());
    W.InfotextUnten = mv::richtext::toRtf(re_InfotextUnten->document());
    W.Grussformel = mv::richtext::toRtf(re_Grussformel->document());
    return true;
}

void TFReportLayout::Speichern()
{
    if (!ReportDM || grd_Uebersicht->Count() == 0)
        return;
    const struct {
        QLineEdit* feld;
        const char* text;
    } pruefen[] = {{ed_KopfPfad, "Die Datei für den Briefkopf existiert nicht."},
                   {ed_KopfPfad2, "Die Datei für den Briefkopf 2 existiert nicht."},
                   {ed_FussPfad, "Die Datei für den Brieffuss existiert nicht."},
                   {ed_LogoPfad, "Die Datei für das Brieflogo existiert nicht."}};
    // A missing file is only reported; the save goes on. Empty paths are skipped, and names
    // without a folder are looked up in the report folder, as for the preview.
    for (const auto& p : pruefen)
        if (!p.feld->text().isEmpty() && !QFileInfo(reportDatei(p.feld->text())).isFile())
            messageDlg(QString::fromUtf8(p.text), MsgType::Information, mv::vcl::mbOK);
    TReportLayoutWerte w;
    if (!werteLesen(w))
        return;
    // Kept because Aktualisieren below moves the grid back to the first row.
    const int nummer = w.Nummer;
    // On failure the window is not reloaded, since that would overwrite the entries with the
    // stored values.
    if (!_Ergebnis_Zeigen(ReportDM->Do_UpdateReportLayout(w), QStringLiteral("ReportDM.Do_UpdateReportLayout")))
        return;
    // Follows only a successful update. Its own failure is shown, but the list is reloaded all the
    // same.
    _Ergebnis_Zeigen(ReportDM->Do_UpdateReportLayout_Abgleich(), QStringLiteral("ReportDM.Do_UpdateReportLayout_Abgleich"));
    Aktualisieren();
    // Aktualisieren has filled the fields from the first row, so they must be loaded again once
    // the saved layout is highlighted.
    if (grd_Uebersicht->Locate(QStringLiteral("NUMMER"), nummer))
        Layout_Laden();
}

void TFReportLayout::Neu()
{
    if (!ReportDM)
        return;
    const TErgebnis<int> neu = ReportDM->Do_InsertIntoReportLayout();
    _Ergebnis_Zeigen(neu, QStringLiteral("ReportDM.Do_InsertIntoReportLayout"));
    // A failed insert yields 0, and the test below then leaves the first row highlighted.
    const int nummer = neu.wertOder(0);
    Aktualisieren();
    if (nummer > 0 && grd_Uebersicht->Locate(QStringLiteral("NUMMER"), nummer))
        Layout_Laden();
    ed_Bezeichnung->setFocus();
}

void TFReportLayout::Loeschen()
{
    if (!ReportDM || grd_Uebersicht->Count() == 0)
        return;
    // Checked before the question, so the standard layout is refused without asking.
    if (IstStandard()) {
        messageDlg(QStringLiteral("Das Standard-Layout darf nicht gelöscht werden."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Möchten Sie dieses Layout wirklich löschen?"), MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const int nummer = LayoutNummer();
    // The customer assignments go before the layout itself. Each pass removes the first one, and
    // Kunde_Loeschen reads the grid again, so with three assignments the count runs 3, 2, 1, 0. If
    // a pass does not lower it, the loop ends instead of running for good.
    while (grd_Kunden->Count() > 0) {
        const int vorher = grd_Kunden->Count();
        grd_Kunden->First();
        Kunde_Loeschen(false);
        if (grd_Kunden->Count() >= vorher)
            break;  // an assignment that cannot be removed ends the loop
    }
    _Ergebnis_Zeigen(ReportDM->Do_DeleteReportLayout(nummer), QStringLiteral("ReportDM.Do_DeleteReportLayout"));
    Aktualisieren();
}

void TFReportLayout::Kunde_Neu()
{
    if (!ReportDM || grd_Uebersicht->Count() == 0)
        return;
    int kunde = 0;
    // The customer number is used only when the selection reports success; otherwise nothing is
    // written or reloaded.
    if (_Kundenliste_Auswahl(kunde)) {
        _Ergebnis_Zeigen(ReportDM->Do_InsertIntoReportLayout_Referenz(kunde, LayoutNummer()),
                         QStringLiteral("ReportDM.Do_InsertIntoReportLayout_Referenz"));
        Kunden_Aktualisieren();
    }
}

void TFReportLayout::Kunde_Loeschen(bool Fragen)
{
    if (!ReportDM || grd_Kunden->Count() == 0)
        return;
    if (Fragen
        && messageDlg(QStringLiteral("Möchten Sie diesen Kunden wirklich löschen?"), MsgType::Warning, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // NUMMER is the hidden key column of the assignment row, not the REFERENZNUMMER shown to the
    // user. Without a reload the grid would go on showing the row, and the loop in Loeschen would
    // see no progress.
    _Ergebnis_Zeigen(ReportDM->Do_DeleteReportLayout_Referenz(grd_Kunden->GetAsInteger(QStringLiteral("NUMMER"))),
                     QStringLiteral("ReportDM.Do_DeleteReportLayout_Referenz"));
    Kunden_Aktualisieren();
}

void TFReportLayout::Zoom(int Schritt)
{
    // The lower limit of 1 protects the division in bildZeigen: Zoom(-1) at 1 leaves it at 1.
    m_zoom = std::max(1, m_zoom + Schritt);
}

bool TFReportLayout::closeQuery()
{
    // Changes are not tracked, so the question comes whenever the window closes, unless
    // m_ohneFrage is set. The base class then decides whether it may close.
    if (!m_ohneFrage
        && messageDlg(QStringLiteral("Möchten Sie geänderte Daten speichern?"), MsgType::Confirmation, mv::vcl::mbYesNo)
               == mv::vcl::mrYes)
        Speichern();
    return TFQuorForm_MV::closeQuery();
}

void TFReportLayout::Testseite_Drucken()
{
    if (!_dataReport || grd_Uebersicht->Count() == 0)
        return;
    // Only the layout number goes to the report, not the contents of the fields.
    _Liste_Drucken(*rpd_Testseite, this, {QStringLiteral("Briefkopf_Testseite;1")}, {QString::number(LayoutNummer())});
}
