// The EDI viewer: four read-only pages, XML with its tags coloured.
#include "interfaces/edi/fenster/fediviewer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

using fensterbau::benannt;

namespace {

// tags, attribute names, attribute values and comments of an XML text
class XmlFarben : public QSyntaxHighlighter {
public:
    explicit XmlFarben(QTextDocument* d) : QSyntaxHighlighter(d)
    {
        m_tag.setForeground(QColor(0, 0, 160));
        m_attribut.setForeground(QColor(160, 0, 0));
        m_wert.setForeground(QColor(0, 128, 0));
        m_kommentar.setForeground(Qt::gray);
        m_kommentar.setFontItalic(true);
    }

protected:
    void highlightBlock(const QString& text) override
    {
        static const QRegularExpression tag(QStringLiteral("</?[A-Za-z_:][-A-Za-z0-9_:.]*|/?>|<\\?xml|\\?>"));
        static const QRegularExpression attribut(QStringLiteral("[A-Za-z_:][-A-Za-z0-9_:.]*(?=\\s*=)"));
        static const QRegularExpression wert(QStringLiteral("\"[^\"]*\"|'[^']*'"));
        for (auto [muster, format] : {std::pair{&tag, &m_tag}, std::pair{&attribut, &m_attribut},
                                      std::pair{&wert, &m_wert}}) {
            for (auto it = muster->globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), *format);
            }
        }
        // comments over several lines: state 1 inside one
        int start = previousBlockState() == 1 ? 0 : int(text.indexOf(QLatin1String("<!--")));
        while (start >= 0) {
            const int ende = int(text.indexOf(QLatin1String("-->"), start));
            const int laenge = ende < 0 ? int(text.size()) - start : ende - start + 3;
            setFormat(start, laenge, m_kommentar);
            setCurrentBlockState(ende < 0 ? 1 : 0);
            start = ende < 0 ? -1 : int(text.indexOf(QLatin1String("<!--"), start + laenge));
        }
    }

private:
    QTextCharFormat m_tag, m_attribut, m_wert, m_kommentar;
};

QPlainTextEdit* seite(QTabWidget* pc, const char* name, const QString& titel)
{
    auto* m = benannt(new QPlainTextEdit(pc), name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    pc->addTab(m, titel);
    return m;
}

} // namespace

TFEDI_Viewer::TFEDI_Viewer(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_Viewer"));
    setClassName(QStringLiteral("TFEDI_Viewer"));
    setCaption(QStringLiteral("EDI-Viewer"));
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    resize(900, 650);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("EDI-Viewer"),
                                  QStringLiteral("Anzeige der EDI-Transferdaten in diversen Varianten."), 50));
    PC_Main = benannt(new QTabWidget(this), "PC_Main");
    Memo_JSON = seite(PC_Main, "Memo_JSON", QStringLiteral("JSON"));
    Memo_EDI = seite(PC_Main, "Memo_EDI", QStringLiteral("EDI"));
    SynMemo_XML = seite(PC_Main, "SynMemo_XML", QStringLiteral("XML"));
    Memo_LOG = seite(PC_Main, "Memo_LOG", QStringLiteral("LOG"));
    new XmlFarben(SynMemo_XML->document());
    v->addWidget(PC_Main, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btn_Schliessen = fensterbau::knopfInZeile(this, unten, "btn_Schliessen", QStringLiteral("Schließen"));
    v->addLayout(unten);
    setCancelButton(btn_Schliessen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    auto* markieren = new QAction(QStringLiteral("Alles markieren"), this);
    markieren->setObjectName(QStringLiteral("Action_Alles_Markieren"));
    markieren->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    markieren->setShortcutContext(Qt::WindowShortcut);
    addAction(markieren);
    connect(markieren, &QAction::triggered, this, [this] { Alles_Markieren(); });
}

void TFEDI_Viewer::_Zeigen(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log, int Seite)
{
    std::unique_ptr<TFEDI_Viewer> f(mv::vcl::createForm<TFEDI_Viewer>());
    f->_Daten_Setzen(Edi, Xml, Json, Log, Seite);
    f->showModal();
}

void TFEDI_Viewer::_Daten_Setzen(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log,
                                 int Seite_)
{
    EDI_Daten = Edi;
    XML_Daten = Xml;
    JSON_Daten = Json;
    LOG_Daten = Log;
    Seite = Seite_;
}

void TFEDI_Viewer::doShow()
{
    Memo_EDI->setPlainText(EDI_Daten);
    SynMemo_XML->setPlainText(XML_Daten);
    Memo_JSON->setPlainText(JSON_Daten);
    Memo_LOG->setPlainText(LOG_Daten);
    switch (Seite) {
    case 2:
        PC_Main->setCurrentWidget(SynMemo_XML);
        break;
    case 3:
        PC_Main->setCurrentWidget(Memo_JSON);
        break;
    case 4:
        PC_Main->setCurrentWidget(Memo_LOG);
        break;
    default:
        PC_Main->setCurrentWidget(Memo_EDI);
        break;
    }
    TFQuorForm_MV::doShow();
}

void TFEDI_Viewer::Alles_Markieren()
{
    if (auto* m = qobject_cast<QPlainTextEdit*>(PC_Main->currentWidget()))
        m->selectAll();
}
