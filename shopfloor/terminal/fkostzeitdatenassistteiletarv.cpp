#include "shopfloor/terminal/fkostzeitdatenassistteiletarv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/terminal/assistentenseiten.h"
#include "shopfloor/terminal/fkostzeitdatenerftarv.h"
#include "shopfloor/variants/datazeittarv.h"

using fensterbau::benannt;

namespace {

QString zelleTeile(QTableWidget* g, int z, int s)
{
    const QTableWidgetItem* i = g->item(z, s);
    return i ? i->text().trimmed() : QString();
}

} // namespace

TFKostZeitDatenAssistTeileTarv::TFKostZeitDatenAssistTeileTarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostZeitDatenAssistTeileTarv"));
    setClassName(QStringLiteral("TFKostZeitDatenAssistTeileTarv"));
    setCaption(QStringLiteral("Assistent: Erfassung der Teiledaten"));
    auto* v = new QVBoxLayout(this);
    lTeil = benannt(new QLabel(this), "lTeil");
    v->addWidget(lTeil);
    m_seiten = std::make_unique<TAssistentenSeiten>(
        this, "PageTeile",
        QStringList{QStringLiteral("1. erfassen ?"), QStringLiteral("2. Verbrauch ?"), QStringLiteral("3. Lagerdaten ?"),
                    QStringLiteral("4. OK"), QStringLiteral("Abbruch"), QStringLiteral("Zeit ?")});
    PageTeile = m_seiten->Stapel();
    v->addWidget(PageTeile);
    const auto text = [this](Seite s, const QString& t) { m_seiten->Inhalt(s)->addWidget(new QLabel(t, m_seiten->Seite(s))); };
    // 1. capture this part?
    text(Erfassen, QStringLiteral("Wollen Sie die Daten für Teil"));
    text(Erfassen, QStringLiteral("erfassen?"));
    btnJa = m_seiten->Knopf(Erfassen, "btnJa", QStringLiteral("Ja F4"), Qt::Key_F4);
    btnVor = m_seiten->Knopf(Erfassen, "btnVor", QStringLiteral("<- Pos. vor F7"), Qt::Key_F7);
    btnWeiterPos = m_seiten->Knopf(Erfassen, "btnWeiterPos", QStringLiteral("Pos.weiter F8  ->"), Qt::Key_F8);
    // 2. quantities
    QWidget* p2 = m_seiten->Seite(Verbrauch);
    edSollMenge = benannt(new QLineEdit(p2), "edSollMenge");
    edSollMenge->setReadOnly(true);
    edIstMenge = benannt(new QLineEdit(p2), "edIstMenge");
    btnUebernehmen = fensterbau::knopf(p2, QStringLiteral("btnUebernehmen"), QStringLiteral("Soll-Menge übernehmen"));
    text(Verbrauch, QStringLiteral("Soll-Menge:"));
    m_seiten->Inhalt(Verbrauch)->addWidget(edSollMenge);
    text(Verbrauch, QStringLiteral("Ist-Menge:"));
    m_seiten->Inhalt(Verbrauch)->addWidget(edIstMenge);
    m_seiten->Inhalt(Verbrauch)->addWidget(btnUebernehmen);
    btnVerbrauchWeiter = m_seiten->Knopf(Verbrauch, "btnVerbrauchWeiter", QStringLiteral("weiter F4"), Qt::Key_F4);
    auto* zurueck2 = m_seiten->Knopf(Verbrauch, "btnVerbrauchZurueck", QStringLiteral("zurück F12"), Qt::Key_F12);
    // 3. location
    QWidget* p3 = m_seiten->Seite(Lagerdaten);
    edLagerort = benannt(new QLineEdit(p3), "edLagerort");
    edLagerort->setReadOnly(true);
    edInfo = benannt(new QLineEdit(p3), "edInfo");
    text(Lagerdaten, QStringLiteral("Lagerdaten für"));
    text(Lagerdaten, QStringLiteral("Lagerort: (einscannen)"));
    m_seiten->Inhalt(Lagerdaten)->addWidget(edLagerort);
    text(Lagerdaten, QStringLiteral("Infotext:"));
    m_seiten->Inhalt(Lagerdaten)->addWidget(edInfo);
    btnLagerWeiter = m_seiten->Knopf(Lagerdaten, "btnLagerWeiter", QStringLiteral("weiter F4"), Qt::Key_F4);
    auto* zurueck3 = m_seiten->Knopf(Lagerdaten, "btnLagerZurueck", QStringLiteral("zurück F12"), Qt::Key_F12);
    for (Seite s : {Erfassen, Verbrauch, Lagerdaten})
        connect(m_seiten->Knopf(s, "btnAbbrechen", QStringLiteral("Abbr. esc"), Qt::Key_Escape), &QPushButton::clicked,
                this, &TFKostZeitDatenAssistTeileTarv::abbrechen);
    // 4. done, cancelled, times next?
    text(OK, QStringLiteral("< Die Teiledaten werden eingetragen >"));
    text(OK, QStringLiteral("Wollen Sie weitere Teiledaten erfassen?"));
    text(Abbruch, QStringLiteral("< Der Erfassungsvorgang wurde abgebrochen >"));
    text(Abbruch, QStringLiteral("Wollen Sie für ein anderes Teil Daten erfassen?"));
    text(Zeit, QStringLiteral("Möchten Sie jetzt Zeiten erfassen?"));
    for (Seite s : {OK, Abbruch}) {
        connect(m_seiten->Knopf(s, "btnJa", QStringLiteral("Ja F4"), Qt::Key_F4), &QPushButton::clicked, this, [this] {
            WeiteresTeil = true;
            close();
        });
        connect(m_seiten->Knopf(s, "btnNein", QStringLiteral("Nein F5"), Qt::Key_F5), &QPushButton::clicked, this,
                [this] {
                    WeiteresTeil = false;
                    zeigen(Zeit);
                });
    }
    connect(m_seiten->Knopf(Zeit, "btnJa", QStringLiteral("Ja F4"), Qt::Key_F4), &QPushButton::clicked, this, [this] {
        NaechsterAssistent = QStringLiteral("Zeiten");
        close();
    });
    connect(m_seiten->Knopf(Zeit, "btnNein", QStringLiteral("Nein F5"), Qt::Key_F5), &QPushButton::clicked, this, [this] {
        NaechsterAssistent.clear();
        close();
    });

    connect(btnJa, &QPushButton::clicked, this, [this] { zeigen(Verbrauch); });
    auto bewegen = [this](int schritt) {
        if (!Erfassung)
            return;
        const int z = Erfassung->gridTeile->currentRow() + schritt;
        if (z >= 0 && z < Erfassung->gridTeile->rowCount())
            Erfassung->gridTeile->setCurrentCell(z, 0);
        teilZeigen();
    };
    connect(btnVor, &QPushButton::clicked, this, [bewegen] { bewegen(-1); });
    connect(btnWeiterPos, &QPushButton::clicked, this, [bewegen] { bewegen(1); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] {
        edIstMenge->setText(edSollMenge->text());
        _Istmenge_Pruefen();
    });
    connect(edIstMenge, &QLineEdit::textChanged, this, &TFKostZeitDatenAssistTeileTarv::knoepfePruefen);
    connect(edIstMenge, &QLineEdit::editingFinished, this, &TFKostZeitDatenAssistTeileTarv::_Istmenge_Pruefen);
    connect(btnVerbrauchWeiter, &QPushButton::clicked, this, [this] {
        if (_Istmenge_Pruefen())
            zeigen(Lagerdaten);
    });
    connect(zurueck2, &QPushButton::clicked, this, [this] { zeigen(Erfassen); });
    connect(zurueck3, &QPushButton::clicked, this, [this] { zeigen(Verbrauch); });
    connect(edLagerort, &QLineEdit::editingFinished, this, &TFKostZeitDatenAssistTeileTarv::_Lagerort_Pruefen);
    connect(edInfo, &QLineEdit::textChanged, this, [this](const QString& t) { LagerInfo = t; });
    connect(btnLagerWeiter, &QPushButton::clicked, this, [this] { zeigen(OK); });
}

TFKostZeitDatenAssistTeileTarv::~TFKostZeitDatenAssistTeileTarv() = default;

TFKostZeitDatenAssistTeileTarv::Seite TFKostZeitDatenAssistTeileTarv::aktuelleSeite() const
{
    return Seite(m_seiten->Aktuell());
}

void TFKostZeitDatenAssistTeileTarv::doShow()
{
    TFQuorForm_MV::doShow();
    teilZeigen();
    zeigen(Erfassen);
}

void TFKostZeitDatenAssistTeileTarv::teilZeigen()
{
    if (!Erfassung)
        return;
    QTableWidget* g = Erfassung->gridTeile;
    const int z = g->currentRow() < 0 && g->rowCount() > 0 ? 0 : g->currentRow();
    if (z != g->currentRow())
        g->setCurrentCell(z, 0);
    using E = TFKostZeitDatenErfTarv;
    lTeil->setText(zelleTeile(g, z, E::tsTopsNr) + QLatin1Char('/') + zelleTeile(g, z, E::tsTopsPos) + QLatin1Char(' ')
                   + zelleTeile(g, z, E::tsTeileNr) + QLatin1Char(' ') + zelleTeile(g, z, E::tsBez));
    edSollMenge->setText(zelleTeile(g, z, E::tsSoll));
    btnVor->setEnabled(z > 0);
    btnWeiterPos->setEnabled(z >= 0 && z < g->rowCount() - 1);
}

void TFKostZeitDatenAssistTeileTarv::zeigen(Seite s)
{
    m_seiten->Zeigen(s);
    if (s == Verbrauch)
        edIstMenge->setFocus();
    else if (s == Lagerdaten)
        edLagerort->setFocus();
    knoepfePruefen();
}

void TFKostZeitDatenAssistTeileTarv::knoepfePruefen()
{
    btnVerbrauchWeiter->setEnabled(!edIstMenge->text().trimmed().isEmpty());
    btnLagerWeiter->setEnabled(!LagerText.trimmed().isEmpty() && m_lagerortNr > 0);
}

bool TFKostZeitDatenAssistTeileTarv::_Istmenge_Pruefen()
{
    const QString t = edIstMenge->text().trimmed();
    double menge = 0;
    if (!t.isEmpty() && !mv::text::tryStrToFloat(t, menge)) {
        mv::vcl::messageDlg(QStringLiteral("ungültige Mengenangabe!"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        edIstMenge->setFocus();
        return false;
    }
    IstMenge = menge;
    return true;
}

bool TFKostZeitDatenAssistTeileTarv::_Lagerort_Pruefen()
{
    const QString t = edLagerort->text().trimmed();
    edLagerort->setReadOnly(true);
    m_lagerortNr = 0;
    LagerText = t;
    bool ok = true;
    if (!t.isEmpty() && Daten) {
        const TErgebnis<std::pair<int, QString>> ort = Daten->Lagerort_Aus_Text(t);
        if (ort) {
            m_lagerortNr = ort->first;
            LagerText = ort->second;
            edLagerort->setText(LagerText);
        } else if (t.startsWith(QLatin1String("211."))) {
            // a scanned number without location
            mv::vcl::messageDlg(ort.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
            ok = false;
        }
    }
    knoepfePruefen();
    return ok && m_lagerortNr > 0;
}

void TFKostZeitDatenAssistTeileTarv::abbrechen()
{
    Abgebrochen = true;
    zeigen(Abbruch);
}

void TFKostZeitDatenAssistTeileTarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    // a scan start character opens the location field
    if (aktuelleSeite() == Lagerdaten && TAssistentenSeiten::Scan_Oeffnen(edLagerort, args.text, QStringLiteral("#*+$"))) {
        args.handled = true;
        return;
    }
    if (m_seiten->Taste(args.key, [this] {
            Abgebrochen = true;
            WeiteresTeil = false;
            close();
        })) {
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
