#include "interfaces/tops/fenster/ffertmatlist.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QShortcut>
#include <tuple>

#include "components/geoviewer/wowgeofileviewer.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/kostenstellenwahl.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kListe = QStringLiteral("TFFertMatList.");

QDate datum(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TFFertMatList::TFFertMatList(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFFertMatList"), QStringLiteral("Produktionsliste für Kostenstelle ..."),
                     QStringLiteral("Wählen Sie hier Teile mit gleicher Materialart zur Übernahme in einen Topsauftrag."));
    Schluessel_Setzen(QStringLiteral("KOSTRES"), QStringLiteral("KOSTRESNR"));
    Aktion_Anbieten(Action_Loeschen, false);
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, const char*>>{
             {"KOSTST", "Kostenstelle"}, {"TERMIN", "Termin"}, {"TOPSAUFTRAG", "Tops-Auftrag"}, {"TEILENR", "Teilenummer"},
             {"ARTIKELBEZ", "Bezeichnung"}, {"FERTIGUNGSMENGE", "Menge"}, {"RAUFTRAGNR", "Auftrag"},
             {"RAUFTRAGPOS", "Pos."}, {"SUCHNAME", "Kunde"}, {"MATNR", "Material"}, {"MATBEZEICH", "Materialbezeichnung"},
             {"MATWERKST", "Werkstoff"}, {"MSTFORMAT", "Format"}, {"TRUMPF_MATERIALIDENTNR", "Trumpf-Mat.-ID"},
             {"MATGRUPPE", "Materialgruppe"}, {"GEOFILE", "GEO-File"}})
        Spalte(QLatin1String(feld), QString::fromUtf8(titel));
    for (const auto& [feld, titel, breite] : {std::tuple{"TEILEMASS", "Teilemass", 14}, std::tuple{"GRAFIK", "Grafik", 12}}) {
        mv::comp::TwowDBGridColumn* c = Spalte(QLatin1String(feld), QLatin1String(titel), breite);
        c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnOwnerDraw);
        c->ShowNullValues = true;
    }
    grd_Liste->OnDrawCell = [this](mv::comp::TwowDBGridColumn&, QPainter& maler, const QString& spalte,
                                   const QRect& rechteck, const QString&) { zelleZeichnen(maler, spalte, rechteck); };
    Sortierung(QStringLiteral("Kostenstelle, Termin, Material"), QStringLiteral("K.KOSTST, K.TERMIN, M.TEILENR"));
    Sortierung(QStringLiteral("Termin"), QStringLiteral("K.TERMIN, K.KOSTST"));
    Sortierung(QStringLiteral("Auftrag"), QStringLiteral("T.RAUFTRAGNR, T.RAUFTRAGPOS, K.TERMIN"));
    Sortierung(QStringLiteral("Material"), QStringLiteral("M.TEILENR, K.TERMIN"));
    grd_Liste->MultiSelect = true;
    grd_Liste->ColumnSelector.SetEnabled(true);
    grd_Liste->ColumnSelector.SetTitle(QStringLiteral("Auswahl"));

    auto zeile = [this](const QString& titel, const char* name, QWidget* w) {
        w->setObjectName(QLatin1String(name));
        Filterfeld(titel, w);
    };
    edt_Kostenstelle = new QLineEdit(this);
    edt_Kostenstelle->setToolTip(QStringLiteral("Auswahl mit [F8]"));
    zeile(QStringLiteral("Kostenstelle"), "edt_Kostenstelle", edt_Kostenstelle);
    cb_KstGruppe = new QComboBox(this);
    zeile(QStringLiteral("Kostenstellen-Gruppe"), "cb_KstGruppe", cb_KstGruppe);
    cb_TopsStatus = new QComboBox(this);
    cb_TopsStatus->addItems({QStringLiteral("egal"), QStringLiteral("fehlt"), QStringLiteral("erstellt (exportiert)")});
    zeile(QStringLiteral("Tops-Auftrag"), "cb_TopsStatus", cb_TopsStatus);
    edt_TopsVon = new QLineEdit(this);
    zeile(QStringLiteral("Auftrag-Nr. von"), "edt_TopsVon", edt_TopsVon);
    edt_TopsBis = new QLineEdit(this);
    zeile(QStringLiteral("Auftrag-Nr. bis"), "edt_TopsBis", edt_TopsBis);
    Filterzeile_Neu();
    edt_TerminVon = new QLineEdit(this);
    edt_TerminVon->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    zeile(QStringLiteral("Termin von"), "edt_TerminVon", edt_TerminVon);
    edt_TerminBis = new QLineEdit(this);
    edt_TerminBis->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    zeile(QStringLiteral("Termin bis"), "edt_TerminBis", edt_TerminBis);
    edt_AuftragNr = new QLineEdit(this);
    zeile(QStringLiteral("Auftrag"), "edt_AuftragNr", edt_AuftragNr);
    edt_KundenNr = new QLineEdit(this);
    zeile(QStringLiteral("Kunde"), "edt_KundenNr", edt_KundenNr);
    Filterzeile_Neu();
    edt_MaterialNr = new QLineEdit(this);
    zeile(QStringLiteral("Material"), "edt_MaterialNr", edt_MaterialNr);
    cb_MatGruppe = new QComboBox(this);
    zeile(QStringLiteral("Materialgruppe"), "cb_MatGruppe", cb_MatGruppe);
    edt_TrumpfIdent = new QLineEdit(this);
    zeile(QStringLiteral("Trumpf-Mat.-ID"), "edt_TrumpfIdent", edt_TrumpfIdent);
    cb_Markierung = new QComboBox(this);
    cb_Markierung->addItems(
        {QStringLiteral("Keine"), QStringLiteral("gleiche Auftrag-Nr"), QStringLiteral("gleiche Auftrag-Nr u. Position")});
    cb_Markierung->setCurrentIndex(2);
    zeile(QStringLiteral("Markierung"), "cb_Markierung", cb_Markierung);

    cb_KstGruppe->addItem(QString(), 0);
    cb_MatGruppe->addItem(QString(), 0);
    for (const auto& [box, kst] : {std::pair{cb_KstGruppe, true}, std::pair{cb_MatGruppe, false}}) {
        const auto gruppen = dienst()->_Gruppen_Lesen(kst);
        if (gruppen)
            for (const auto& [nr, name] : gruppen.wert())
                box->addItem(name, nr);
    }

    btn_TeileKostenstelle = fensterbau::knopf(this, QStringLiteral("btn_TeileKostenstelle"),
                                              QStringLiteral("Teile für obige Kostenstelle"));
    btn_GleicheMaterialId = fensterbau::knopf(this, QStringLiteral("btn_GleicheMaterialId"),
                                              QStringLiteral("Teile mit gleicher Material-ID"));
    btn_Exportliste = fensterbau::knopf(this, QStringLiteral("btn_Exportliste"),
                                        QStringLiteral("Exportliste anzeigen"));
    btnDrucken = fensterbau::knopf(this, QStringLiteral("btnDrucken"), QStringLiteral("Drucken"));
    for (QPushButton* b : {btn_TeileKostenstelle, btn_GleicheMaterialId, btn_Exportliste, btnDrucken})
        Knopfleiste()->insertWidget(0, b);
    connect(btn_TeileKostenstelle, &QPushButton::clicked, this, [this] { TeileFuerKostenstelle(); });
    connect(btn_GleicheMaterialId, &QPushButton::clicked, this, [this] { TeileMitGleicherMaterialId(); });
    connect(btn_Exportliste, &QPushButton::clicked, this, [this] { ExportlisteAnzeigen(); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { DruckenClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F8), edt_Kostenstelle, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this] {
                const auto k = _Kostenstelle_Waehlen();
                if (k && k->KostenstNr > 0)
                    edt_Kostenstelle->setText(QString::number(k->KostenstNr));
            });
    connect(new QShortcut(QKeySequence(Qt::Key_F8), edt_MaterialNr, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this] {
                int nr = 0;
                if (_Materialliste_Auswahl(nr) && nr > 0)
                    edt_MaterialNr->setText(QString::number(nr));
            });
    connect(new QShortcut(QKeySequence(Qt::Key_F8), edt_KundenNr, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this] {
                if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
                    edt_KundenNr->setText(QString::number(k->KundenNr));
            });

    GeoViewer = benannt(new mv::comp::TwowGEOFileViewer(this), "GeoViewer");
    GeoViewer->setMinimumSize(200, 150);
    Seitenbereich_Setzen(GeoViewer);
    connect(GeoViewer, &mv::comp::TwowGEOFileViewer::OnDblClick, this, [this] {
        const TZeile z = Aktuelle_Zeile();
        if (!z.value(QStringLiteral("GEOFILE")).toString().trimmed().isEmpty())
            _GeoDatei_Anzeigen(z.value(QStringLiteral("GEOFILE")).toString(), z.value(QStringLiteral("TEILENR")).toString());
    });
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        const TZeile z = Aktuelle_Zeile();
        if (z.isEmpty())
            return;
        if (spalte == QLatin1String("TEILENR"))
            _Artikel_Oeffnen(z.value(QStringLiteral("TEILENR")).toString(), 0, 0);
        else if (spalte == QLatin1String("RAUFTRAGNR") && z.value(QStringLiteral("RAUFTRAGNR")).toInt() > 0)
            _Auftrag_Oeffnen(z.value(QStringLiteral("RAUFTRAGNR")).toInt());
        else if (spalte == QLatin1String("MATNR"))
            _Material_Oeffnen(z.value(QStringLiteral("MATNR")).toInt());
        else if (spalte == QLatin1String("GEOFILE"))
            tops::_GeoDatei_Oeffnen(z.value(QStringLiteral("GEOFILE")).toString());
    };
    grd_Liste->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        const TZeile z = Aktuelle_Zeile();
        if ((spalte == QLatin1String("GEOFILE") || spalte == QLatin1String("GRAFIK")) && !z.value(QStringLiteral("GEOFILE")).toString().trimmed().isEmpty())
            _GeoDatei_Anzeigen(z.value(QStringLiteral("GEOFILE")).toString(), z.value(QStringLiteral("TEILENR")).toString());
    };
    ds_Liste->onDataChange = [this](mv::db::DataSource&, mv::db::Field* Feld) {
        if (!Feld)
            zeileGewechselt();
    };
    // the rows of the highlighted row's order (and position) marked; no quantity to make: that cell red
    grd_Liste->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte,
                                         QBrush& pinsel, QPen&, QFont&, bool&) {
        const int i = g.DataLink().DisplayIndex;
        if (spalte.FieldName() == QLatin1String("FERTIGUNGSMENGE")
            && g.GetAsStringByIndex(i, QStringLiteral("FERTIGUNGSMENGE")).toDouble() <= 0) {
            pinsel = QBrush(QColor(0xFF, 0, 0));
            return;
        }
        const TZeile z = Aktuelle_Zeile();
        const bool auftrag = !z.isEmpty()
                             && g.GetAsStringByIndex(i, QStringLiteral("RAUFTRAGNR")) == z.value(QStringLiteral("RAUFTRAGNR")).toString();
        const bool position = auftrag
                              && g.GetAsStringByIndex(i, QStringLiteral("RAUFTRAGPOS")) == z.value(QStringLiteral("RAUFTRAGPOS")).toString();
        if (cb_Markierung->currentIndex() == 1 && auftrag)
            pinsel = QBrush(QColor(0xFF, 0xFF, 0x00));
        else if (cb_Markierung->currentIndex() == 2 && position)
            pinsel = QBrush(QColor(0xFF, 0xFF, 0x80));
    };

    m_druck = new TDruckknopf(this);
    m_druck->Lauf = [this](TDruckLauf& l) {
        m_druckId = _Temp_Druck_Produktionsliste();
        if (m_druckId <= 0)
            return false;
        l.Berichte = {QStringLiteral("Produktionsliste;1")};
        l.Formular = QStringLiteral("TFFertMatList");
        l.SatzID = l.ExportAnhang = l.BereichNummer = QString::number(m_druckId);
        l.BereichName = QStringLiteral("Produktionsliste");
        return true;
    };
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("iDruckID"), QString::number(m_druckId));
    };
    m_druck->Dialog()->ReportGruppe = QStringLiteral("RGProduktionsliste");
}

TFFertMatList::~TFFertMatList() = default;

T_dataTopsAuftrag* TFFertMatList::dienst()
{
    return qobject_cast<T_dataTopsAuftrag*>(
        Formularregister().modulErzeugen(QStringLiteral("T_dataTopsAuftrag"), QCoreApplication::instance()));
}

tops::TProduktionslisteFilter TFFertMatList::Filter() const
{
    tops::TProduktionslisteFilter f;
    f.KostenstGruppe = cb_KstGruppe->currentData().toInt();
    f.Kostenstelle = edt_Kostenstelle->text();
    f.TopsStatus = static_cast<tops::TProduktionslisteFilter::Tops>(qMax(0, cb_TopsStatus->currentIndex()));
    f.TopsVon = edt_TopsVon->text();
    f.TopsBis = edt_TopsBis->text();
    f.TerminVon = datum(edt_TerminVon);
    f.TerminBis = datum(edt_TerminBis);
    f.AuftragNr = edt_AuftragNr->text();
    f.MaterialNr = edt_MaterialNr->text();
    f.KundenNr = edt_KundenNr->text();
    f.MaterialGruppe = cb_MatGruppe->currentData().toInt();
    f.TrumpfIdent = edt_TrumpfIdent->text();
    f.Reihenfolge = Reihenfolge();
    return f;
}

bool TFFertMatList::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (!tops::_Produktionsliste_Sql(Filter(), Sql, Werte)) {
        if (isVisible())
            messageDlg(QStringLiteral("Bitte wählen Sie eine Kostenstelle oder Kostenstellen-Gruppe aus."),
                       MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    grd_Liste->SelectNone();
    m_sql = Sql;
    m_werte = Werte;
    return true;
}

void TFFertMatList::Geladen()
{
    m_bilder.clear();
    m_masse.clear();
}

void TFFertMatList::zelleZeichnen(QPainter& Maler, const QString& Spalte, const QRect& Rechteck)
{
    const int i = grd_Liste->DataLink().DisplayIndex;
    const QString datei = grd_Liste->GetAsStringByIndex(i, QStringLiteral("GEOFILE")).trimmed();
    const int nr = grd_Liste->GetAsStringByIndex(i, QStringLiteral("KOSTRESNR")).toInt();
    if (datei.isEmpty())
        return;
    if (Spalte == QLatin1String("TEILEMASS")) {
        // with the Tarv way the column stays empty
        if (_dataGlobal && _dataGlobal->TOPSAUFTRAG_VERFAHREN.trimmed() == QLatin1String("Tarv"))
            return;
        auto it = m_masse.find(nr);
        if (it == m_masse.end())
            it = m_masse.emplace(nr, tops::_Teilemass(datei)).first;
        Maler.drawText(Rechteck.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, it->second);
        return;
    }
    if (Spalte != QLatin1String("GRAFIK") || Rechteck.width() <= 0 || Rechteck.height() <= 0)
        return;
    auto it = m_bilder.find(nr);
    if (it == m_bilder.end()) {
        auto v = std::make_unique<mv::comp::TwowGEOFileViewer>();
        v->hide();
        v->SetBorder(5);
        v->SetOptions(mv::comp::fvLaser | mv::comp::fvKanten);
        v->SetColor(mv::comp::clWhite);
        v->SetColorLaser(mv::comp::clBlack);
        v->SetFilename(datei);
        it = m_bilder.emplace(nr, std::move(v)).first;
    }
    Maler.drawImage(Rechteck.topLeft(), it->second->_Als_Bitmap(Rechteck.width(), Rechteck.height()));
}

void TFFertMatList::_SQL_starten()
{
    const mv::vcl::WaitCursor warten;
    Aktualisieren();
}

void TFFertMatList::zeileGewechselt()
{
    const TZeile z = Aktuelle_Zeile();
    m_ident = z.value(QStringLiteral("TRUMPF_MATERIALIDENTNR")).toString();
    GeoViewer->SetFilename(z.value(QStringLiteral("GEOFILE")).toString());
    grd_Liste->update();
}

void TFFertMatList::TeileFuerKostenstelle()
{
    edt_MaterialNr->clear();
    cb_MatGruppe->setCurrentIndex(0);
    edt_TrumpfIdent->clear();
    m_ident.clear();
    grd_Liste->SelectNone();
    _SQL_starten();
}

void TFFertMatList::TeileMitGleicherMaterialId()
{
    if (Markierte_Zeilen().isEmpty()) {
        messageDlg(QStringLiteral("Es wurde kein Teil selektiert."), MsgType::Information, mv::vcl::mbOK);
        grd_Liste->SelectNone();
        return;
    }
    _Exportliste_Fuellen();
}

void TFFertMatList::_Exportliste_Fuellen()
{
    const TErgebnis<> frei = dienst()->_Exportliste_Pruefen();
    if (frei.art() == TErgebnisBasis::Abgelehnt) {
        messageDlg(frei.Meldung(), MsgType::Error, mv::vcl::mbCancel);
        return;
    }
    if (!_Ergebnis_Zeigen(frei, kListe + QStringLiteral("_Exportliste_Fuellen")))
        return;
    const bool ohneVerfahren = !_dataGlobal || _dataGlobal->TOPSAUFTRAG_VERFAHREN.trimmed().isEmpty();
    // the list's statement run again
    if (m_sql.isEmpty())
        return;
    const TErgebnis<QList<tops::TExportZeile>> gelesen = dienst()->_Produktionsliste_Zeilen(m_sql, m_werte, m_ident);
    if (!_Ergebnis_Zeigen(gelesen, kListe + QStringLiteral("_SQL_starten")))
        return;
    QList<tops::TExportZeile> zeilen;
    for (const tops::TExportZeile& z : gelesen.wert()) {
        if (ohneVerfahren && z.GeoFile.trimmed().isEmpty()) {
            const int antwort = messageDlg(QStringLiteral("Achtung! \nDas Teil ") + z.TeileNr +
                                               QStringLiteral(" enthält keinen Geo-File!\nEs wird nicht in die "
                                                              "Exportliste übernommen."),
                                           MsgType::Warning, mv::vcl::mbOK | mv::vcl::mbAbort);
            if (antwort == mv::vcl::mrOk)
                continue;
            break;
        }
        zeilen << z;
    }
    if (!_Ergebnis_Zeigen(dienst()->_Exportliste_Fuellen(zeilen), kListe + QStringLiteral("_Exportliste_Fuellen")))
        return;
    ExportlisteAnzeigen();
}

void TFFertMatList::ExportlisteAnzeigen()
{
    // the export list hands back that it made a job
    bool exportiert = false;
    if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFTops_Export"), nullptr)) {
        f->showModal();
        exportiert = _Auswahl_Von(f).Gewaehlt;
        f->free();
    }
    nachExport(exportiert);
}

void TFFertMatList::nachExport(bool Exportiert)
{
    grd_Liste->SelectNone();
    if (Exportiert)
        _SQL_starten();
}

int TFFertMatList::_Temp_Druck_Produktionsliste()
{
    QList<TZeile> zeilen = Markierte_Zeilen();
    if (zeilen.isEmpty()) {
        grd_Liste->SelectAll();
        zeilen = Markierte_Zeilen();
    }
    QList<QPair<int, int>> paare;
    for (const TZeile& z : zeilen)
        paare.append({z.value(QStringLiteral("KOSTRESNR")).toInt(), z.value(QStringLiteral("NUMMER")).toInt()});
    const TErgebnis<int> r = dienst()->_Temp_Druck_Produktionsliste(paare);
    if (!_Ergebnis_Zeigen(r, kListe + QStringLiteral("_Temp_Druck_Produktionsliste")))
        return -1;
    return r.wert();
}

void TFFertMatList::DruckenClick()
{
    m_druck->Drucken();
}
