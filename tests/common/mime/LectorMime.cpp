// GMime (glib) before any Qt header: Qt's keyword macros must not reach glib's headers.
#include <gmime/gmime.h>

#include "common/mime/LectorMime.h"

namespace {

// A null pointer, which GMime returns for an absent header or parameter, becomes a null QString,
// so callers pass its results straight in.
QString Texto(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

// Writes the part's content, transfer encoding undone, into a memory stream. The byte array
// belongs to that stream, so its bytes are copied into the result before the stream is released. A
// part without content gives an empty array.
QByteArray Contenido(GMimePart* parte) {
    GMimeDataWrapper* w = g_mime_part_get_content(parte);
    if (!w) return {};
    GMimeStream* salida = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(w, salida);
    GByteArray* b = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(salida));
    QByteArray r(reinterpret_cast<const char*>(b->data), static_cast<qsizetype>(b->len));
    g_object_unref(salida);
    return r;
}

// The type string is allocated for the caller, hence the g_free once it is copied. Lower case lets
// Html() compare it exactly.
QString Tipo(GMimeObject* o) {
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    char* t = g_mime_content_type_get_mime_type(ct);
    QString r = Texto(t).toLower();
    g_free(t);
    return r;
}

// Walks the tree depth first, so the leaves land in mail order while the shape is written
// alongside: a mixed mail with two leaves gives "multipart/mixed[text/html,image/gif]".
void Recorre(GMimeObject* o, CorreoLeido& c, QString& estructura) {
    estructura += Tipo(o);
    if (GMIME_IS_MULTIPART(o)) {
        GMimeMultipart* mp = GMIME_MULTIPART(o);
        estructura += QLatin1Char('[');
        for (int i = 0; i < g_mime_multipart_get_count(mp); ++i) {
            if (i) estructura += QLatin1Char(',');
            Recorre(g_mime_multipart_get_part(mp, i), c, estructura);
        }
        estructura += QLatin1Char(']');
        return;
    }
    // Anything else, such as an attached message/rfc822, shows its type in the structure but adds
    // no leaf and is not descended into.
    if (!GMIME_IS_PART(o)) return;
    GMimePart* p = GMIME_PART(o);
    ParteLeida h;
    h.tipo = Tipo(o);
    h.nombre = Texto(g_mime_part_get_filename(p));
    h.contentId = Texto(g_mime_part_get_content_id(p));
    h.ubicacion = Texto(g_mime_part_get_content_location(p));
    h.disposicion = Texto(g_mime_object_get_disposition(o)).toLower();
    h.charset = Texto(g_mime_content_type_get_parameter(g_mime_object_get_content_type(o), "charset"));
    h.codificacion = Texto(g_mime_object_get_header(o, "Content-Transfer-Encoding")).trimmed().toLower();
    h.datos = Contenido(p);
    c.hojas << h;
}

}  // namespace

QString CorreoLeido::Html() const {
    for (const ParteLeida& h : hojas)
        if (h.tipo == QLatin1String("text/html")) return QString::fromUtf8(h.datos);
    return QString();
}

CorreoLeido LeeCorreo(const QByteArray& bytes) {
    // A static local's initializer runs once, so GMime is initialized before the first parse and
    // not again.
    static const bool iniciado = [] {
        g_mime_init();
        return true;
    }();
    (void)iniciado;
    CorreoLeido c;
    GMimeStream* st = g_mime_stream_mem_new_with_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(st);
    GMimeMessage* m = g_mime_parser_construct_message(parser, nullptr);
    // When no message can be built, ok stays false and the other fields stay empty.
    if (m) {
        c.ok = true;
        c.asunto = Texto(g_mime_message_get_subject(m));
        c.messageId = Texto(g_mime_message_get_message_id(m));
        c.fecha = Texto(g_mime_object_get_header(GMIME_OBJECT(m), "Date"));
        InternetAddressList* de = g_mime_message_get_from(m);
        // Just the first sender is kept; a group has a name but no address.
        if (de && internet_address_list_length(de) > 0) {
            InternetAddress* a = internet_address_list_get_address(de, 0);
            c.deNombre = Texto(internet_address_get_name(a));
            if (INTERNET_ADDRESS_IS_MAILBOX(a)) c.deDireccion = Texto(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
        }
        InternetAddressList* para = g_mime_message_get_to(m);
        // Group entries are skipped, so the list can be shorter than the header's.
        for (int i = 0; para && i < internet_address_list_length(para); ++i) {
            InternetAddress* a = internet_address_list_get_address(para, i);
            if (INTERNET_ADDRESS_IS_MAILBOX(a)) c.para << Texto(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
        }
        Recorre(g_mime_message_get_mime_part(m), c, c.estructura);
        // The address lists and parts read above are borrowed from the message, so it is released
        // after the walk.
        g_object_unref(m);
    }
    g_object_unref(parser);
    g_object_unref(st);
    return c;
}
