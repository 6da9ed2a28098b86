#include "shipping/paletten/fpalettenkonto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "shipping/daten/zeilen.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace datenzugriff;
using lieferschein_intern::zeilenLesen;
using namespace palettenkonto;

namespace {

void kombiFuellen(mv::db::Transaction* t, QComboBox* box, const QString& sql, bool textSchluessel)
{
    box->clear();
    box->addItem(QString(), textSchluessel ? QVariant(QString()) : QVariant(0));
    auto q = abfrage(t, sql);
    q->open();
    for (; !q->eof(); q->next()) {
        const QVariant schluessel = textSchluessel ? QVariant(q->fields().at(0)->asString().trimmed())
                                                   : QVariant(q->fields().at(0)->asInteger());
        box->addItem(q->fields().at(1)->asString(), schluessel);
    }
    q->close();
}

// one partner per area: choosing one empties the other two
void partnerAusschliessen(QComboBox* a, QComboBox* b, QComboBox* c)
{
    for (QComboBox* box : {a, b, c})
        QObject::connect(box, &QComboBox::activated, box, [box, a, b, c](int i) {
            if (i <= 0)
                return;
            for (QComboBox* andere : {a, b, c})
                if (andere != box)
                    andere->setCurrentIndex(0);
        });
}


QString nameAus(const QComboBox* box, const QVariant& schluessel)
{
    const int i = box->findData(schluessel);
    return i > 0 ? box->itemText(i) : QString();
}

} // namespace

TFPalettenkonto::TFPalettenkonto(QWidget* owner) : TFQuorForm_MV(owner), ta_Lokal(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFPalettenkonto"));
    setClassName(QStringLiteral("TFPalettenkonto"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    setCaption(QStringLiteral("Palettenkonto"));
    ta_Lokal->setObjectName(QStringLiteral("ta_Lokal"));
    ta_Lokal->setParams(rcParameter());
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Palettenkonto"),
                               QStringLiteral("Buchungen und Salden der Ladungsträger mit Speditionen, Kunden und "
                                              "Lieferanten. Zugänge werden positiv, Abgänge negativ verbucht."),
                               40);
    v->addWidget(ip_Kopf);

    auto* filter = new QGridLayout;
    cb_FilterSpedition = benannt(new QComboBox(this), "cb_FilterSpedition");
    cb_FilterKunde = benannt(new QComboBox(this), "cb_FilterKunde");
    cb_FilterLieferant = benannt(new QComboBox(this), "cb_FilterLieferant");
    cb_FilterPalettenart = benannt(new QComboBox(this), "cb_FilterPalettenart");
    dtp_Von = fensterbau::datumsfeld(this, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(this, "dtp_Bis");
    fensterbau::datumLeeren(dtp_Von);
    fensterbau::datumLeeren(dtp_Bis);
    cb_Partnerart = benannt(new QComboBox(this), "cb_Partnerart");
    cb_Partnerart->addItems({QStringLiteral("alle Kunden"), QStringLiteral("alle Lieferanten"),
                             QStringLiteral("alle Speditionen"), QStringLiteral("alle")});
    cb_Partnerart->setCurrentIndex(3);
    chk_NurSalden = benannt(new QCheckBox(QStringLiteral("nur Salden ungleich 0"), this), "chk_NurSalden");
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    int z = 0;
    for (const auto& [text, w] : QList<QPair<QString, QWidget*>>{{QStringLiteral("Spedition"), cb_FilterSpedition},
                                                                 {QStringLiteral("Kunde"), cb_FilterKunde},
                                                                 {QStringLiteral("Lieferant"), cb_FilterLieferant},
                                                                 {QStringLiteral("Palettenart"), cb_FilterPalettenart}}) {
        filter->addWidget(new QLabel(text, this), z / 2, (z % 2) * 2);
        filter->addWidget(w, z / 2, (z % 2) * 2 + 1);
        ++z;
    }
    filter->addWidget(new QLabel(QStringLiteral("Datum von"), this), 2, 0);
    filter->addWidget(dtp_Von, 2, 1);
    filter->addWidget(new QLabel(QStringLiteral("bis"), this), 2, 2);
    filter->addWidget(dtp_Bis, 2, 3);
    filter->addWidget(cb_Partnerart, 3, 1);
    filter->addWidget(chk_NurSalden, 3, 2);
    filter->addWidget(btn_Aktualisieren, 3, 3);
    v->addLayout(filter);

    grd_Buchungen = benannt(new QTableWidget(0, 8, this), "grd_Buchungen");
    grd_Buchungen->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Lieferschein-\nnummer *"),
                                              QStringLiteral("Anzahl"), QStringLiteral("Palettenart"),
                                              QStringLiteral("Kunde"), QStringLiteral("Spedition"),
                                              QStringLiteral("Lieferant"), QStringLiteral("Bemerkung")});
    grd_Buchungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Buchungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grd_Buchungen, 2);
    lbl_Salden = benannt(new QLabel(QStringLiteral("Auswertung"), this), "lbl_Salden");
    v->addWidget(lbl_Salden);
    grd_Salden = benannt(new QTableWidget(0, 5, this), "grd_Salden");
    grd_Salden->setHorizontalHeaderLabels({QStringLiteral("Palettenart"), QStringLiteral("Spedition"),
                                           QStringLiteral("Kunde"), QStringLiteral("Lieferant"), QStringLiteral("Saldo")});
    grd_Salden->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grd_Salden, 1);

    auto* buchung = new QGridLayout;
    dtp_Buchungsdatum = fensterbau::datumsfeld(this, "dtp_Buchungsdatum");
    cb_Spedition = benannt(new QComboBox(this), "cb_Spedition");
    cb_Kunde = benannt(new QComboBox(this), "cb_Kunde");
    cb_Lieferant = benannt(new QComboBox(this), "cb_Lieferant");
    cb_Palettenart = benannt(new QComboBox(this), "cb_Palettenart");
    edt_Anzahl = benannt(new QLineEdit(QStringLiteral("0"), this), "edt_Anzahl");
    edt_Anzahl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edt_Anzahl));
    edt_Bemerkung = benannt(new QLineEdit(this), "edt_Bemerkung");
    edt_Bemerkung->setMaxLength(40);
    btn_Verbuchen = fensterbau::knopf(this, "btn_Verbuchen", QStringLiteral("Verbuchen"));
    btn_Loeschen = fensterbau::knopf(this, "btn_Loeschen", QStringLiteral("Löschen"));
    btn_Drucken = fensterbau::knopf(this, "btn_Drucken", QStringLiteral("Drucken"));
    const QList<QPair<QString, QWidget*>> felder{{QStringLiteral("Datum"), dtp_Buchungsdatum},
                                                 {QStringLiteral("Spedition"), cb_Spedition},
                                                 {QStringLiteral("Kunde"), cb_Kunde},
                                                 {QStringLiteral("Lieferant"), cb_Lieferant},
                                                 {QStringLiteral("Palettenart"), cb_Palettenart},
                                                 {QStringLiteral("Anzahl"), edt_Anzahl},
                                                 {QStringLiteral("Bemerkung"), edt_Bemerkung}};
    for (int i = 0; i < felder.size(); ++i) {
        buchung->addWidget(new QLabel(felder[i].first, this), 0, i);
        buchung->addWidget(felder[i].second, 1, i);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_Verbuchen);
    knoepfe->addWidget(btn_Loeschen);
    knoepfe->addWidget(btn_Drucken);
    knoepfe->addStretch();
    v->addLayout(buchung);
    v->addLayout(knoepfe);

    partnerAusschliessen(cb_FilterSpedition, cb_FilterKunde, cb_FilterLieferant);
    partnerAusschliessen(cb_Spedition, cb_Kunde, cb_Lieferant);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Verbuchen, &QPushButton::clicked, this, [this] { btn_VerbuchenClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { btn_DruckenClick(); });
    connect(edt_Anzahl, &QLineEdit::editingFinished, this, [this] {
        edt_Bemerkung->setText(_Bemerkung_Vorgabe(edt_Anzahl->text(), Anmeldename, edt_Bemerkung->text()));
    });
    connect(grd_Buchungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { titelklick(s); });
    nachschlagenLaden();
    _Buchung_Zuruecksetzen();
}

TFPalettenkonto::~TFPalettenkonto()
{
    transaktionFestschreiben(ta_Lokal);
}

void TFPalettenkonto::nachschlagenLaden()
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        const QString kunden = QStringLiteral("select k.KUNDENNR, k.SUCHNAME from KUNDEN k order by k.SUCHNAME");
        const QString speditionen = QStringLiteral("select s.NUMMER, s.NAME from SPEDITION s order by s.NAME");
        const QString arten = QStringLiteral("select pa.NUMMER, pa.BEZEICHNUNG from PALETTENART pa order by pa.BEZEICHNUNG");
        const QString lieferanten = QStringLiteral("select l.LIEFNR, l.SUCHNAME from LIEFERST l order by l.SUCHNAME");
        for (QComboBox* b : {cb_FilterKunde, cb_Kunde})
            kombiFuellen(ta_Lokal, b, kunden, false);
        for (QComboBox* b : {cb_FilterSpedition, cb_Spedition})
            kombiFuellen(ta_Lokal, b, speditionen, false);
        for (QComboBox* b : {cb_FilterPalettenart, cb_Palettenart})
            kombiFuellen(ta_Lokal, b, arten, false);
        for (QComboBox* b : {cb_FilterLieferant, cb_Lieferant})
            kombiFuellen(ta_Lokal, b, lieferanten, true);
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFPalettenkonto.FormShow()"),
                                        QStringLiteral("Fehler beim Laden der Auswahllisten."), fehlerText(e), &e);
    }
}

void TFPalettenkonto::_Vorbelegung_Setzen(int SpeditionNr, int KundenNr)
{
    const auto waehlen = [](QComboBox* box, int nr) {
        const int i = box->findData(nr);
        box->setCurrentIndex(i < 0 ? 0 : i);
        return i > 0;
    };
    if (SpeditionNr > 0) {
        cb_FilterKunde->setCurrentIndex(0);
        cb_FilterLieferant->setCurrentIndex(0);
        if (waehlen(cb_FilterSpedition, SpeditionNr))
            btn_AktualisierenClick();
    } else if (KundenNr > 0) {
        cb_FilterSpedition->setCurrentIndex(0);
        cb_FilterLieferant->setCurrentIndex(0);
        if (waehlen(cb_FilterKunde, KundenNr))
            btn_AktualisierenClick();
    }
}

TFilter TFPalettenkonto::Filter() const
{
    TFilter f;
    f.Palettenart = cb_FilterPalettenart->currentData().toInt();
    f.Spedition = cb_FilterSpedition->currentData().toInt();
    f.Kunde = cb_FilterKunde->currentData().toInt();
    f.Lieferant = cb_FilterLieferant->currentData().toString();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    f.Partner = static_cast<Partnerart>(cb_Partnerart->currentIndex());
    f.NurSalden = chk_NurSalden->isChecked();
    return f;
}

void TFPalettenkonto::btn_AktualisierenClick()
{
    const TFilter f = Filter();
    m_buchungen.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        m_buchungen = zeilenLesen(ta_Lokal, _Buchungen(f));
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("btStartClick"), QStringLiteral("Fehler beim Ermitteln der Buchungen."),
                                        fehlerText(e), &e);
    }
    grd_Buchungen->setRowCount(0);
    for (const QVariantMap& b : m_buchungen) {
        const int r = grd_Buchungen->rowCount();
        grd_Buchungen->insertRow(r);
        const QStringList werte{b.value(QStringLiteral("DATUM")).toDate().toString(QStringLiteral("dd.MM.yy")),
                                b.value(QStringLiteral("LIEFERSCHEINNR")).toString(),
                                b.value(QStringLiteral("ANZAHL")).toString(),
                                nameAus(cb_Palettenart, b.value(QStringLiteral("PALETTEN_ART")).toInt()),
                                nameAus(cb_Kunde, b.value(QStringLiteral("KUNDE")).toInt()),
                                nameAus(cb_Spedition, b.value(QStringLiteral("SPEDITION")).toInt()),
                                nameAus(cb_Lieferant, b.value(QStringLiteral("LIEFERANT")).toString().trimmed()),
                                b.value(QStringLiteral("BEMERKUNG")).toString()};
        for (int c = 0; c < werte.size(); ++c)
            grd_Buchungen->setItem(r, c, new QTableWidgetItem(werte.at(c)));
    }
    _Salden_Ermitteln();
}

void TFPalettenkonto::_Salden_Ermitteln()
{
    if (m_buchungen.isEmpty()) {
        m_salden.clear();
        grd_Salden->setRowCount(0);
        return;
    }
    const TAbfrage a = _Salden(Filter());
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        m_salden = zeilenLesen(ta_Lokal, a);
        ta.festschreiben();
    } catch (const std::exception& e) {
        m_salden.clear();
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("btStartClick"), QStringLiteral("Fehler beim Ermitteln der Auswertung."),
                                        a.Sql, &e);
    }
    grd_Salden->setRowCount(0);
    qlonglong summe = 0;
    for (const QVariantMap& s : m_salden) {
        const int r = grd_Salden->rowCount();
        grd_Salden->insertRow(r);
        const QStringList werte{s.value(QStringLiteral("CPALETTEN_ART")).toString(),
                                s.value(QStringLiteral("CSPEDITION")).toString(),
                                s.value(QStringLiteral("CKUNDE")).toString(),
                                s.value(QStringLiteral("CLIEFERANT")).toString(),
                                s.value(QStringLiteral("RBESTAND")).toString()};
        for (int c = 0; c < werte.size(); ++c)
            grd_Salden->setItem(r, c, new QTableWidgetItem(werte.at(c)));
        summe += s.value(QStringLiteral("RBESTAND")).toLongLong();
    }
    lbl_Salden->setText(QStringLiteral("Auswertung [Palettensaldo gesamt: ") + QString::number(summe) + QStringLiteral("]"));
}

void TFPalettenkonto::_Buchung_Zuruecksetzen()
{
    dtp_Buchungsdatum->setDate(QDate::currentDate());
    for (QComboBox* b : {cb_Spedition, cb_Kunde, cb_Lieferant, cb_Palettenart})
        b->setCurrentIndex(0);
    edt_Bemerkung->clear();
    edt_Anzahl->setText(QStringLiteral("0"));
}

void TFPalettenkonto::btn_VerbuchenClick()
{
    TBuchung b;
    b.Datum = fensterbau::datum(dtp_Buchungsdatum);
    b.Spedition = cb_Spedition->currentData().toInt();
    b.Kunde = cb_Kunde->currentData().toInt();
    b.Lieferant = cb_Lieferant->currentData().toString();
    b.Palettenart = cb_Palettenart->currentData().toInt();
    b.Anzahl = edt_Anzahl->text();
    b.Bemerkung = edt_Bemerkung->text();
    try {
        // a refused booking (told) keeps the inputs
        if (palettenkonto::_Verbuchen(ta_Lokal, b) == 0)
            return;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFPalettenkonto.btPaletten_SpeichernClick()"),
                                        QStringLiteral("Fehler beim Verbuchen der Palette.\r\n") + fehlerText(e),
                                        fehlerText(e), &e);
    }
    _Buchung_Zuruecksetzen();
    btn_AktualisierenClick();
}

void TFPalettenkonto::btn_LoeschenClick()
{
    const int r = grd_Buchungen->currentRow();
    if (r < 0 || r >= m_buchungen.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Palettenbuchung wirklich gelöscht werden ?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        TransaktionsWaechter ta(gebunden(ta_Lokal), TransaktionsBeginn::Neu);
        ausfuehren(ta_Lokal, QStringLiteral("delete from PALETTENKONTO where NUMMER = :OLD_NUMMER"),
                   {{QStringLiteral("OLD_NUMMER"), m_buchungen.at(r).value(QStringLiteral("NUMMER"))}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFPalettenkonto.btn_LoeschenClick()"),
                                        QStringLiteral("Fehler beim Löschen der Palettenbuchung."), fehlerText(e), &e);
    }
    btn_AktualisierenClick();
}

void TFPalettenkonto::titelklick(int Spalte)
{
    const int r = grd_Buchungen->currentRow();
    if (Spalte != 1 || r < 0 || r >= m_buchungen.size())
        return;
    const QVariantMap& b = m_buchungen.at(r);
    const int nr = b.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
    if (nr <= 0)
        return;
    const QString art = b.value(QStringLiteral("LIEFERSCHEINART")).toString();
    if (art == QLatin1String("K")) {
        _Lieferschein_Oeffnen(nr);
    } else if (art == QLatin1String("L")) {
        const QString klasse = QStringLiteral("TFLieferscheinLieferant");
        if (_Bereichsfenster_Fuer_Befehl(klasse)) {
            Formular_Schluessel = QString::number(nr);
            if (mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr))
                f->show();
        }
    }
    Formular_Schluessel.clear();
}

void TFPalettenkonto::btn_DruckenClick()
{
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->SetReports({QStringLiteral("Palettenbuchungen;1"), QStringLiteral("Palettenauswertung;2")});
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            const TFilter f = Filter();
            projekt.setParameter(QStringLiteral("DatumVon"),
                                 (f.Von.isValid() ? f.Von : QDate(1900, 1, 1)).toString(Qt::ISODate));
            projekt.setParameter(QStringLiteral("DatumBis"),
                                 (f.Bis.isValid() ? f.Bis : QDate(2999, 12, 31)).toString(Qt::ISODate));
            projekt.setParameter(QStringLiteral("PalDatumVonBis"), dtp_Von->text() + QStringLiteral(" - ") + dtp_Bis->text());
            projekt.setParameter(QStringLiteral("PalSpedition"), cb_FilterSpedition->currentText());
            projekt.setParameter(QStringLiteral("PalKunde"), cb_FilterKunde->currentText());
            projekt.setParameter(QStringLiteral("PalLieferant"), cb_FilterLieferant->currentText());
            projekt.setParameter(QStringLiteral("PalPalettenart"), cb_FilterPalettenart->currentText());
            projekt.setParameter(QStringLiteral("PalEmpfaenger"), cb_Partnerart->currentText());
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFPalettenkonto"), QString());
    RavePrintDialog->Print();
}
