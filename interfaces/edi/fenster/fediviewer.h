#pragma once
// TFEDI_Viewer "EDI-Viewer": the four texts the EDI service keeps for one
// transfer record (the EDI file, its XML and JSON forms and the service's
// log) on four pages. The caller sets the texts and the page (2 XML,
// 3 JSON, 4 LOG, anything else EDI) and shows it modally; it reads and
// writes nothing in the database.
#include "core/forms/quorform_mv.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TFEDI_Viewer : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Viewer")
public:
    explicit TFEDI_Viewer(QWidget* owner = nullptr);

    // the viewer with the texts on the page (2 XML, 3 JSON, 4 log, else
    // EDI), modal, freed when it closes: what the EDI data module's
    // _EDI_Viewer_Zeigen hands the texts to in the program
    static void _Zeigen(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log, int Seite);

    // the texts and the page shown first
    Q_INVOKABLE void _Daten_Setzen(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log,
                                   int Seite);

    QTabWidget* PC_Main;
    QPlainTextEdit* Memo_JSON;
    QPlainTextEdit* Memo_EDI;
    QPlainTextEdit* SynMemo_XML;
    QPlainTextEdit* Memo_LOG;
    QPushButton* btn_Schliessen;

    QString EDI_Daten, XML_Daten, JSON_Daten, LOG_Daten;
    int Seite = 1;

protected:
    void doShow() override;

private:
    // "Alles markieren": the whole text of the visible page
    void Alles_Markieren();
};
