#include "RanuraCajero.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstring>

#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/ErrorBD.h"
#include "PlantillaPostgres.h"

namespace {

// Two digits after "zq_cajero": the eight letters after "zq_" stay the slot's own, as tests make
// the names of their other databases from them.
constexpr int kRanuras = 100;
// The slots' advisory locks: (kClaseRanura, slot), apart from the template's 4711; a company's
// slots (kClaseEmpresa, slot).
constexpr int kClaseRanura = 4712;
constexpr int kClaseEmpresa = 4713;

QString Identificador(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }
QString Literal(const QString& texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

QSqlQuery Consulta(Conexion& c, const QString& sql) {
    QSqlQuery q(c.bd());
    if (!q.exec(sql)) {
        ErrorBD e = MapeaErrorMotor(q.lastError(), Motor::Postgres);
        e.Description += QStringLiteral("\n") + sql;
        throw ExcepcionBD(e);
    }
    return q;
}

QStringList Lista(Conexion& c, const QString& sql) {
    QSqlQuery q = Consulta(c, sql);
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
}

QString Valor(Conexion& c, const QString& sql) {
    QSqlQuery q = Consulta(c, sql);
    return q.next() ? q.value(0).toString() : QString();
}

// "cajero07": in every name of the slot's, and in no other slot's.
QString Marca(int ranura) { return QStringLiteral("cajero%1").arg(ranura, 2, 10, QLatin1Char('0')); }
QString MarcaDe(const QString& base) { return base.mid(3); }
QString GrupoCajeros(const QString& base) { return NombreGrupo(base, GrupoEscritorio::Cajeros); }

// The condition on a name of the slot's (`columna`).
QString DeLaRanura(const QString& columna, const QString& marca) {
    return QStringLiteral("position(%1 in %2) > 0").arg(Literal(marca), columna);
}

// Everything of the server's that the slot's tests rely on and a test could change: each role
// of the slot's with its attributes and password, its memberships both ways, its settings; and any
// database of the slot's but its templates and the test's own.
QString Huella(Conexion& c, const QString& base) {
    const QString marca = MarcaDe(base);
    const QString rol = DeLaRanura(QStringLiteral("r.rolname"), marca);
    return Valor(c, QStringLiteral(
        "SELECT md5(coalesce(string_agg(x, E'\\n' ORDER BY x), '')) FROM ("
        " SELECT format('rol %s %s %s %s %s %s %s %s %s %s %s', r.rolname, r.rolsuper, r.rolinherit, r.rolcreaterole,"
        "   r.rolcreatedb, r.rolcanlogin, r.rolreplication, r.rolbypassrls, r.rolconnlimit, r.rolvaliduntil, r.rolpassword) AS x"
        "   FROM pg_authid r WHERE %1"
        " UNION ALL SELECT format('miembro %s %s %s', g.rolname, r.rolname, m.admin_option)"
        "   FROM pg_auth_members m JOIN pg_authid g ON g.oid = m.roleid JOIN pg_authid r ON r.oid = m.member"
        "  WHERE %1 OR %2"
        " UNION ALL SELECT format('ajustes %s %s %s', s.setdatabase, r.rolname, s.setconfig)"
        "   FROM pg_db_role_setting s JOIN pg_authid r ON r.oid = s.setrole WHERE %1"
        " UNION ALL SELECT format('base %s', d.datname) FROM pg_database d"
        "  WHERE %3 AND d.datname <> %4 AND NOT starts_with(d.datname, 'zq_plantilla_')) t")
                        .arg(rol, DeLaRanura(QStringLiteral("g.rolname"), marca), DeLaRanura(QStringLiteral("d.datname"), marca),
                             Literal(base)));
}

// The digest the slot's roles were made with, kept with its clerks' group.
QString HuellaGuardada(Conexion& c, const QString& base) {
    return Valor(c, QStringLiteral("SELECT shobj_description(oid, 'pg_authid') FROM pg_roles WHERE rolname = %1").arg(Literal(GrupoCajeros(base))));
}

void GuardaHuella(Conexion& c, const QString& base) {
    Consulta(c, QStringLiteral("COMMENT ON ROLE %1 IS %2").arg(Identificador(GrupoCajeros(base)), Literal(Huella(c, base))));
}

// Every database and role of the slot's removed, its templates too: their rights name the roles.
void VaciaRanura(Conexion& c, const QString& base) {
    const QString marca = MarcaDe(base);
    for (const QString& d : Lista(c, QStringLiteral("SELECT datname FROM pg_database WHERE %1").arg(DeLaRanura(QStringLiteral("datname"), marca))))
        BorraBasePostgres(c, d);
    // The logins before the groups they belong to.
    for (const QString& r : Lista(c, QStringLiteral("SELECT rolname FROM pg_roles WHERE %1 ORDER BY rolcanlogin DESC, rolname DESC")
                                           .arg(DeLaRanura(QStringLiteral("rolname"), marca))))
        Consulta(c, QStringLiteral("DROP ROLE IF EXISTS %1").arg(Identificador(r)));
}

// The rights on the database itself (to connect, to make temporary tables) are no part of a
// copy: `destino` gets those of `origen`.
void CopiaDerechosDeBase(Conexion& c, const QString& origen, const QString& destino) {
    const QStringList otorgar = Lista(c, QStringLiteral(
        "SELECT format('GRANT %s ON DATABASE %s TO %s%s', a.privilege_type, %1,"
        "  CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(a.grantee)) END,"
        "  CASE WHEN a.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END)"
        " FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) a WHERE d.datname = %2")
                                                     .arg(Literal(Identificador(destino)), Literal(origen)));
    Consulta(c, QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC; ").arg(Identificador(destino)) + otorgar.join(QStringLiteral("; ")));
    const QString derechos = QStringLiteral(
        "SELECT array_agg(format('%s %s %s', a.grantee, a.privilege_type, a.is_grantable) ORDER BY 1)::text"
        " FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) a WHERE d.datname = %1");
    if (Valor(c, derechos.arg(Literal(origen))) != Valor(c, derechos.arg(Literal(destino))))
        throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("La base %1 no quedó con los derechos de %2.").arg(destino, origen)));
}

// The clerk's password as the server keeps a SCRAM-SHA-256 one, with `rondas` rounds of its
// digest. The server and libpq take the rounds from the stored form: at 4096, libpq's, each
// login of a clerk's test cost the test and the server about 6 ms each. Only the slot's login
// of a test's server gets it; the creation command keeps libpq's.
QString VerificadorScram(const QString& clave, int rondas) {
    QByteArray sal(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), sal.size() / 4);
    const QByteArray texto = clave.toUtf8();
    unsigned char salada[32];
    PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()), int(sal.size()),
                      rondas, EVP_sha256(), sizeof salada, salada);
    const auto hmac = [&](const char* mensaje) {
        unsigned char r[32];
        unsigned int largo = sizeof r;
        HMAC(EVP_sha256(), salada, sizeof salada, reinterpret_cast<const unsigned char*>(mensaje), strlen(mensaje), r, &largo);
        return QByteArray(reinterpret_cast<const char*>(r), int(largo));
    };
    const QByteArray guardada = QCryptographicHash::hash(hmac("Client Key"), QCryptographicHash::Sha256);
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(rondas)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(guardada.toBase64()), QString::fromLatin1(hmac("Server Key").toBase64()));
}

// The slot's database made anew: from its guarded template when there is one for `plantilla`,
// otherwise guarded here as the creation command does, and kept as that template.
void PreparaRanura(Conexion& c, const QString& base, const QString& plantilla) {
    const QString guardada = HuellaGuardada(c, base);
    if (guardada.isEmpty() || guardada != Huella(c, base)) VaciaRanura(c, base);
    else BorraBasePostgres(c, base);
    const QString plantillaRanura = plantilla + u'_' + MarcaDe(base);
    if (!Valor(c, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = %1").arg(Literal(plantillaRanura))).isEmpty()) {
        CopiaPlantillaPostgres(c, plantillaRanura, base);
        CopiaDerechosDeBase(c, plantillaRanura, base);
        return;
    }
    const ParametrosConexion servidor = c.parametros();
    CopiaPlantillaPostgres(c, plantilla, base);
    OtorgaPrivilegiosGrupos(servidor, base, servidor.usuario);
    CreaRolUsuario(servidor, base, QStringLiteral("DEMO"), QStringLiteral("demo"), GrupoEscritorio::Cajeros);
    Consulta(c, QStringLiteral("ALTER ROLE %1 PASSWORD %2")
                    .arg(Identificador(RolDeUsuario(base, QStringLiteral("DEMO"))), Literal(VerificadorScram(ClaveRolDeUsuario(QStringLiteral("demo")), 1))));
    CopiaPlantillaPostgres(c, base, plantillaRanura);
    CopiaDerechosDeBase(c, base, plantillaRanura);
    GuardaHuella(c, base);
}

}  // namespace

QString TomaRanuraCajero(Conexion& servidor, const QString& plantilla, int primera) {
    for (int i = qMax(primera, 0); i < kRanuras; ++i) {
        if (Valor(servidor, QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kClaseRanura).arg(i)) != QLatin1String("true")) continue;
        const QString base = QStringLiteral("zq_") + Marca(i);
        try {
            PreparaRanura(servidor, base, plantilla);
        } catch (...) {
            QSqlQuery(servidor.bd()).exec(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kClaseRanura).arg(i));
            throw;
        }
        return base;
    }
    return QString();
}

void DevuelveRanuraCajero(Conexion& servidor, const QString& base) {
    const QString marca = MarcaDe(base);
    BorraBasePostgres(servidor, base);
    // What the test made after the slot's name: another company, a point of sale, a user's login.
    for (const QString& d : Lista(servidor, QStringLiteral("SELECT datname FROM pg_database WHERE %1 AND NOT starts_with(datname, 'zq_plantilla_')")
                                                .arg(DeLaRanura(QStringLiteral("datname"), marca))))
        BorraBasePostgres(servidor, d);
    const QStringList propios{RolDeUsuario(base, QStringLiteral("DEMO")), NombreGrupo(base, GrupoEscritorio::Cajeros),
                              NombreGrupo(base, GrupoEscritorio::Supervisores), NombreGrupo(base, GrupoEscritorio::Administradores)};
    for (const QString& r : Lista(servidor, QStringLiteral("SELECT rolname FROM pg_roles WHERE %1 ORDER BY rolcanlogin DESC, rolname DESC")
                                                .arg(DeLaRanura(QStringLiteral("rolname"), marca))))
        if (!propios.contains(r)) Consulta(servidor, QStringLiteral("DROP ROLE IF EXISTS %1").arg(Identificador(r)));
    // A test of a supervisor's or an administrator's road put the clerk's login in their group.
    for (GrupoEscritorio g : {GrupoEscritorio::Supervisores, GrupoEscritorio::Administradores}) {
        const QString grupo = NombreGrupo(base, g);
        if (!Valor(servidor, QStringLiteral("SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles r ON r.oid = m.member"
                                            " WHERE g.rolname = %1 AND r.rolname = %2").arg(Literal(grupo), Literal(propios[0])))
                 .isEmpty())
            Consulta(servidor, QStringLiteral("REVOKE %1 FROM %2").arg(Identificador(grupo), Identificador(propios[0])));
    }
}

namespace {

// "EMPRESA07": upper case, as the tests name their companies; no letter of it is a hexadecimal
// digit beyond the E, so no test's random company name holds it.
QString MarcaEmpresa(int ranura) { return QStringLiteral("EMPRESA%1").arg(ranura, 2, 10, QLatin1Char('0')); }

QString PlantillaEmpresa(const QString& base) {
    // (the slot's mark as it is: what empties the slot finds its copies by it)
    return QStringLiteral("zq_plantilla_") + DigestoEsquema(Motor::Postgres, true) + u'_' + MarcaDe(base);
}

// The slot's company made anew by `crea` when its roles or its copy are not as they were made,
// else copied from that copy. The command's report is kept with the copy.
QString PreparaEmpresa(Conexion& c, const QString& base, const std::function<QString(const QString&)>& crea) {
    const QString plantilla = PlantillaEmpresa(base);
    const QString guardada = HuellaGuardada(c, base);
    const QString informe = Valor(c, QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = %1")
                                         .arg(Literal(plantilla)));
    // The copies keep the company's owner, a role of its own, as the command made it.
    const auto dueno = [&](const QString& d) {
        return Valor(c, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = %1").arg(Literal(d)));
    };
    if (!guardada.isEmpty() && guardada == Huella(c, base) && !informe.isEmpty()) {
        BorraBasePostgres(c, base);
        CopiaPlantillaPostgres(c, plantilla, base, dueno(plantilla));
        CopiaDerechosDeBase(c, plantilla, base);
        return informe;
    }
    VaciaRanura(c, base);
    const QString hecho = crea(base);
    CopiaPlantillaPostgres(c, base, plantilla, dueno(base));
    CopiaDerechosDeBase(c, base, plantilla);
    Consulta(c, QStringLiteral("COMMENT ON DATABASE %1 IS %2").arg(Identificador(plantilla), Literal(hecho)));
    GuardaHuella(c, base);
    return hecho;
}

}  // namespace

EmpresaEnRanura TomaRanuraEmpresa(Conexion& servidor, const std::function<QString(const QString&)>& crea) {
    for (int i = 0; i < kRanuras; ++i) {
        if (Valor(servidor, QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kClaseEmpresa).arg(i)) != QLatin1String("true")) continue;
        EmpresaEnRanura r;
        r.base = QStringLiteral("ZQ_") + MarcaEmpresa(i);
        try {
            r.informe = PreparaEmpresa(servidor, r.base, crea);
        } catch (...) {
            QSqlQuery(servidor.bd()).exec(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kClaseEmpresa).arg(i));
            throw;
        }
        return r;
    }
    return {};
}

void DevuelveRanuraEmpresa(Conexion& servidor, const QString& base) {
    const QString marca = MarcaDe(base);
    BorraBasePostgres(servidor, base);
    for (const QString& d : Lista(servidor, QStringLiteral("SELECT datname FROM pg_database WHERE %1 AND NOT starts_with(datname, 'zq_plantilla_')")
                                                .arg(DeLaRanura(QStringLiteral("datname"), marca))))
        BorraBasePostgres(servidor, d);
    // A test that changed the company's roles (a user added, a password, a group) leaves the slot
    // to be made again from the command.
    if (HuellaGuardada(servidor, base) != Huella(servidor, base)) VaciaRanura(servidor, base);
}
