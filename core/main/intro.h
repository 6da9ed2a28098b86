#pragma once
// The start-up splash TFIntro with its status line, and the reusable
// progress window TfrmSplash.
#include <QPointer>

#include "core/forms/quorform_mv.h"

class QLabel;
class QProgressBar;

// Shown from the program-wide data module's creation until the program
// block closes it before the login.
class TFIntro : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFIntro(QWidget* owner = nullptr);

    QLabel* lCheck;

    // caption "Moltrevo " + version + " " + database level; the label shows
    // the text; the screen is repainted at once
    void _Status_Anzeigen(const QString& Text);
};

// the splash while it is shown (null before and after)
inline QPointer<TFIntro> FIntro;

// A stay-on-top progress window ("Programm Stammkartei wird geladen!").
class TfrmSplash : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Maxprb READ Maxprb WRITE SetMaxprb)
    Q_PROPERTY(int Stepprb READ Stepprb WRITE SetStepprb)
    Q_PROPERTY(int NeuPosition READ NeuPosition WRITE SetNeuPosition)
    Q_PROPERTY(QString ProgramText READ ProgramText WRITE SetProgramText)
public:
    explicit TfrmSplash(QWidget* owner = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;

    int Maxprb() const { return m_max; }
    void SetMaxprb(int v) { m_max = v; }
    int Stepprb() const { return m_step; }
    void SetStepprb(int v) { m_step = v; }
    int NeuPosition() const { return m_position; }
    // moves the main bar and repaints at once
    void SetNeuPosition(int v);
    QString ProgramText() const { return m_text; }
    // up to 255 characters, shown in the label
    void SetProgramText(const QString& v);

protected:
    void doShow() override;

private:
    int m_max = 100;
    int m_step = 1;
    int m_position = 0;
    QString m_text;
};
