#pragma once
// TFZertifikate ("Zertifikate"): the printable certificates (DOKUMENTE rows
// of TYP "Z"), one shown at a time with the number search, "Liste F8" and
// the steps through them. "Neu" stores a certificate at once; edits are
// saved by "Speichern", before a search or step and when the window
// closes. The report file must lie in the report folder; its report names
// fill the name box, and another file empties the report name. "Report
// bearbeiten" hands the file to the desktop's program for it. The window
// reads and writes its certificate through the certificate module on the
// record base (key: the number); a notice of the shown one reads it anew.
#include "core/forms/satzfenster.h"
#include "quality/daten/datazertifikate.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKnopfzeile;

class TFZertifikate : public TFSatzfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZertifikate")
public:
    Q_INVOKABLE explicit TFZertifikate(QWidget* owner = nullptr);
    ~TFZertifikate() override;

    // the shown certificate's number; 0 without one
    int Nummer() const { return m_aktuell.Nummer; }
    // Geaendert(): the edits differ from what is stored; Speichern() writes
    // them, false (told) when they were refused (the record base's)
    // saves, then goes to the certificate of the search box's number
    void Aktualisieren();
    void Liste();
    void Neu();
    void Loeschen();
    // 0 first, 1 last, 2 previous, 3 next
    void Blaettern(int Richtung);
    // takes a report file: the report name emptied, the file's names listed
    void Datei_Setzen(const QString& Datei);
    void Report_Bearbeiten();

    QLineEdit* edt_ZertifikatNr;
    QPushButton* btn_Liste;
    QLineEdit* ed_DOKUBEZ;
    QLineEdit* ed_DATEIPFAD;
    QPushButton* btn_DateiOeffnen;
    QComboBox* cb_REPORTNAME;
    QCheckBox* cb_DRUCKEN_FA;
    QPlainTextEdit* mem_HINWEISTEXT;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Erster;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Vor;
    QPushButton* btn_Letzter;
    QPushButton* btn_ReportBearbeiten;
    QPushButton* btn_Neu;
    // btn_Speichern and btn_Schliessen: the record base's names, buttons of
    // the window's row

protected:
    void FormCreate() override;
    bool closeQuery() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // the certificate of the number (empty: none shown); false when it is gone
    bool Kopf_Laden(const QString& Schluessel) override;
    bool Kopf_Speichern() override;
    void Kopf_Verwerfen() override;
    bool Kopf_Geaendert() const override;

private:
    void zeigen(const TZertifikat& Zertifikat);
    TZertifikat eingaben() const;
    bool laden(int Nummer) { return Laden(QString::number(Nummer)); }
    // the certificates; a failure shown, then none
    QList<TZertifikat> alle_Zertifikate();
    void namenLaden();

    T_dataZertifikate* m_dienst;
    TKnopfzeile* m_knoepfe;
    TZertifikat m_aktuell;
};
