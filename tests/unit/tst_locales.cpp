// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in the locales our learners run: the same faces and the same pixels in a
// Traditional Chinese locale as in C. Each locale runs in a process of its own (faceprobe),
// since Qt and fontconfig read the locale once, at start.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_Locales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameWindowInEveryLocale_data();
    void sameWindowInEveryLocale();

private:
    struct Probe
    {
        QMap<QString, QString> values;
        QString folder;
    };
    static bool probe(const QString &locale, const QString &folder, Probe *result);

    QTemporaryDir m_dir;
    Probe m_reference;
};

bool tst_Locales::probe(const QString &locale, const QString &folder, Probe *result)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "FC_LANG", "LC_CTYPE", "LC_MESSAGES"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(FACEPROBE), {folder});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("faceprobe in %s: %s", qPrintable(locale), process.readAllStandardError().constData());
        return false;
    }
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            result->values.insert(line.left(tab), line.mid(tab + 1));
    }
    result->folder = folder;
    return true;
}

void tst_Locales::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("C.UTF-8")));
    QVERIFY(probe(QStringLiteral("C.UTF-8"), m_dir.filePath(QStringLiteral("C.UTF-8")), &m_reference));
    // The design's faces, as Debian has them, in the plain locale.
    QCOMPARE(m_reference.values.value(QStringLiteral("ming")), QStringLiteral("AR PL UMing TW"));
    QCOMPARE(m_reference.values.value(QStringLiteral("kai")), QStringLiteral("TW-Kai"));
    QCOMPARE(m_reference.values.value(QStringLiteral("display")), QStringLiteral("Noto Serif CJK TC"));
}

void tst_Locales::sameWindowInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("qtLocale"); // as QLocale::system() names it
    QTest::addColumn<QString>("twKaiListedAs"); // fontconfig names families in the locale's language
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << "en_US"
                           << "TW-Kai";
    QTest::newRow("zh_TW") << "zh_TW.UTF-8"
                           << "zh_TW"
                           << "全字庫正楷體";
    QTest::newRow("zh_HK") << "zh_HK.UTF-8"
                           << "zh_HK"
                           << "全字庫正楷體";
}

void tst_Locales::sameWindowInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, qtLocale);
    QFETCH(QString, twKaiListedAs);
    const QString folder = m_dir.filePath(locale);
    QVERIFY(QDir(m_dir.path()).mkdir(locale));
    Probe probed;
    QVERIFY(probe(locale, folder, &probed));

    // The locale took: Qt, the C library (the locale is generated) and fontconfig (which
    // names the family in the locale's language) all run in it.
    QCOMPARE(probed.values.value(QStringLiteral("qt-locale")), qtLocale);
    QCOMPARE(probed.values.value(QStringLiteral("c-locale")), locale);
    QCOMPARE(probed.values.value(QStringLiteral("tw-kai-listed-as")), twKaiListedAs);

    for (const char *kind : {"ming", "kai", "display"})
        QCOMPARE(probed.values.value(QLatin1String(kind)), m_reference.values.value(QLatin1String(kind)));
    for (const char *picture : {"Label9(0).png", "Label9(1).png", "window.png"}) {
        const QImage here(folder + QLatin1Char('/') + QLatin1String(picture));
        const QImage inC(m_reference.folder + QLatin1Char('/') + QLatin1String(picture));
        QVERIFY2(!here.isNull() && !inC.isNull(), picture);
        QVERIFY2(here == inC,
                 qPrintable(QStringLiteral("%1 is drawn otherwise than in C").arg(QLatin1String(picture))));
    }
}

QTEST_GUILESS_MAIN(tst_Locales)
#include "tst_locales.moc"
