// libFuzzer entry for the RTF readers: any text, read as Latin-1 and as UTF-8, gives its plain
// text without a crash, in bounded time and memory; the rich-text reader fills a document whose
// own RTF reads back to the same text (control characters aside).
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "platform/report/TextoRtf.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run: the font caches it owns would otherwise be reported as leaked.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

// RTF carries no control characters but tab and the paragraph end: the writer leaves them out.
QString SinControles(QString t) {
    t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    return t;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const char* texto = reinterpret_cast<const char*>(datos);
    const qsizetype n = static_cast<qsizetype>(largo);
    for (const QString& rtf : {QString::fromLatin1(texto, n), QString::fromUtf8(texto, n)}) {
        // Plain text never outgrows the fragment: every control word or escape yields at most
        // one character.
        if (reporte::TextoDeRtf(rtf).size() > rtf.size() + 1) __builtin_trap();
        QTextDocument documento;
        reporte::DocumentoDeRtf(rtf, documento);
        QTextDocument releido;
        reporte::DocumentoDeRtf(reporte::RtfDeDocumento(documento), releido);
        if (SinControles(releido.toPlainText()) != SinControles(documento.toPlainText())) __builtin_trap();
    }
    return 0;
}
