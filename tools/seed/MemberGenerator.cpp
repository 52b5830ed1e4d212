/*
 * Generates random but plausible member rows for seeding a database. next() rolls a member's kind,
 * sex and congregation and fills a TbCad column map with codes taken from SeedCodes. It then calls
 * fillChurchHistory, which adds baptism, admission and ministry fields and records the chosen
 * ministry and admission date on the Member. participations() later turns that Member, once it has
 * a register number, into TbEclesi rows. Every value comes from the shared SeedRandom, so adding
 * or moving a draw shifts all values drawn after it. m_registered numbers members per congregation
 * across calls.
 */
#include "MemberGenerator.h"

#include "SeedWords.h"
#include "datastore/Conventions.h"
#include "platform/db/Collation.h"

namespace seed {

namespace {

// Used to cap a random range at today, so a range computed from a birth date never reaches past
// the reference date.
QDate earlier(const QDate& a, const QDate& b)
{
    return a < b ? a : b;
}

} // namespace

MemberGenerator::MemberGenerator(SeedRandom& random, const SeedCodes& codes) : m_random(random), m_codes(codes) {}

QString MemberGenerator::personName(bool male)
{
    // One first name, a second one 25% of the time, then one or two surnames (two 60% of the
    // time). A particle such as "da" comes before the last surname 25% of the time.
    const QStringList& firsts = male ? words::maleNames() : words::femaleNames();
    QStringList parts{m_random.pick(firsts)};
    if (m_random.percent(25))
        parts.append(m_random.pick(firsts));
    const int surnames = m_random.percent(60) ? 2 : 1;
    for (int i = 0; i < surnames; ++i) {
        if (i == surnames - 1 && m_random.percent(25))
            parts.append(m_random.pick(QStringList{"da", "de", "dos", "do"}));
        parts.append(m_random.pick(words::surnames()));
    }
    // Names over 40 characters lose their second word until they fit or only two words are left.
    // The first name and the last surname therefore always survive.
    while (parts.join(u' ').size() > 40 && parts.size() > 2)
        parts.removeAt(1);
    return parts.join(u' ');
}

// Secretaries type names as they come: mostly capitalised, sometimes all upper or all lower case.
QString MemberGenerator::cased(const QString& name)
{
    // r runs 0 to 99: 0 to 9 is all upper case (10%), 10 to 12 all lower case (3%), 13 a
    // lower-case first letter only (1%), and the remaining 86% is left as generated.
    const int r = m_random.below(100);
    if (r < 10)
        return name.toUpper();
    if (r < 13)
        return name.toLower();
    if (r < 14)
        return name.left(1).toLower() + name.mid(1);
    return name;
}

QString MemberGenerator::address()
{
    // Either a block and lot, 30% of the time, or a house number from 1 to 2500. The result is cut
    // to 50 characters.
    QString text = m_random.pick(words::streetKinds()) + u' ' + m_random.pick(words::streetNames());
    if (m_random.percent(30))
        text += QStringLiteral(", Qd. %1 Lt. %2").arg(m_random.between(1, 150)).arg(m_random.between(1, 40));
    else
        text += QStringLiteral(", %1").arg(m_random.between(1, 2500));
    return text.left(50);
}

QString MemberGenerator::postalCode(int city)
{
    const int prefix = words::cities()[city].cepPrefix;
    // The city's prefix is zero-padded to two digits, followed by three random digits, a dash and
    // three more.
    return QStringLiteral("%1%2-%3").arg(prefix, 2, 10, QChar(u'0')).arg(m_random.digits(3), m_random.digits(3));
}

QString MemberGenerator::phone(int city, bool mobile)
{
    const int ddd = words::cities()[city].ddd;
    // Mobile numbers start with 9 followed by 8100 to 9999, then four random digits. Landlines
    // start with 3.
    if (mobile)
        return QStringLiteral("(%1) 9%2-%3").arg(ddd).arg(m_random.between(8100, 9999)).arg(m_random.digits(4));
    return QStringLiteral("(%1) 3%2-%3").arg(ddd).arg(m_random.digits(3), m_random.digits(4));
}

// Eleven digits with valid check digits, stored without punctuation.
QString MemberGenerator::cpf()
{
    // The first nine digits are random. Each check digit is the weighted sum of the digits before
    // it, weights running from check+1 down to 2, times 10, modulo 11, with 10 becoming 0.
    // Example: nine 1s give a sum of 54 and 540 % 11 = 1; then 63 + 2 = 65 and 650 % 11 = 1, so
    // the result is "11111111111".
    int d[11];
    for (int i = 0; i < 9; ++i)
        d[i] = m_random.below(10);
    for (int check = 9; check < 11; ++check) {
        int sum = 0;
        for (int i = 0; i < check; ++i)
            sum += d[i] * (check + 1 - i);
        const int rest = (sum * 10) % 11;
        d[check] = rest == 10 ? 0 : rest;
    }
    QString out;
    for (int v : d)
        out += QChar(u'0' + v);
    return out;
}

QString MemberGenerator::email(const QString& name)
{
    // Uses the first and last words of the folded name, with a number from 1 to 99 appended half
    // of the time. The whole address is cut to 50 characters.
    const QStringList parts = db::Collation::fold(name).split(u' ', Qt::SkipEmptyParts);
    QString local = parts.first() + u'.' + parts.last();
    if (m_random.percent(50))
        local += QString::number(m_random.between(1, 99));
    return (local + u'@' + m_random.pick(words::mailDomains())).left(50);
}

int MemberGenerator::congregationIndex()
{
    // The head congregation is by far the largest.
    if (m_random.percent(30))
        return 0;
    // Index 0 wins outright 30% of the time and can also be drawn in the uniform pick. With five
    // congregations that gives 0.3 + 0.7/5 = 44%. The list needs at least one entry.
    return m_random.below(int(m_codes.congregations.size()));
}

MemberGenerator::Member MemberGenerator::next()
{
    const QDate today = referenceDate();
    Member m;
    const int kindRoll = m_random.below(100);
    // kindRoll 0 to 77 gives kind 1 (78%), 78 to 85 kind 2, 86 to 93 kind 3, and 94 to 99 kind 4.
    // Only kind 3 is a minor.
    m.kind = kindRoll < 78 ? 1 : kindRoll < 86 ? 2 : kindRoll < 94 ? 3 : 4;
    m.adult = m.kind != 3;
    m.male = m_random.percent(45);
    const SeedCodes::Congregation& church = m_codes.congregations[congregationIndex()];
    m.congregation = church.reg2;
    // Counts from 1 per congregation across all calls, so CdAss is unique within a congregation.
    const int number = ++m_registered[church.reg2];
    const QString name = personName(m.male);
    const QString surname = name.section(u' ', -1);

    QVariantMap& r = m.row;
    r[QStringLiteral("Nome")] = cased(name);
    r[QStringLiteral("CodIgr")] = church.reg2;
    r[QStringLiteral("CdAss")] = number;
    // Appends the congregation code to the running number and reads the result as an integer.
    // Number 12 followed by a code "03" gives 1203.
    r[QStringLiteral("CodGeral")] = (QString::number(number) + datastore::congregationCode(church.reg2)).toInt();
    r[QStringLiteral("Sx")] = m.male ? QStringLiteral("M") : QStringLiteral("F");
    r[QStringLiteral("Membro")] = m.kind;
    r[QStringLiteral("Ativo")] = true;
    r[QStringLiteral("PrintCredencial")] = false;
    r[QStringLiteral("CdMin")] = 0;

    QDate birth;
    // 5% of members get no birth date. Every later use of birth checks isValid() first.
    if (m_random.percent(95))
        birth = m.adult ? m_random.dateBetween(QDate(1935, 1, 1), QDate(2006, 6, 30))
                        : m_random.dateBetween(QDate(2009, 1, 1), QDate(2022, 12, 31));
    if (birth.isValid()) {
        r[QStringLiteral("DataNascimento")] = birth;
        r[QStringLiteral("DiaAniv")] = datastore::birthdayKey(birth);
    }

    if (m_random.percent(70))
        r[QStringLiteral("Pai")] = personName(true).section(u' ', 0, 0) + u' ' + surname;
    if (m_random.percent(85))
        r[QStringLiteral("Mae")] = personName(false);

    int civil = 0;
    if (m.adult) {
        const int c = m_random.below(100);
        // Adults only: c below 45 gives 1 (45%), below 85 gives 0 (40%), then 2, 3 and 4 take 7%,
        // 5% and 3%. Minors keep 0.
        civil = c < 45 ? 1 : c < 85 ? 0 : c < 92 ? 2 : c < 97 ? 3 : 4;
    }
    r[QStringLiteral("CdEstCiv")] = m_codes.civilStates.value(civil);
    if (civil == 1) {
        r[QStringLiteral("Conjuge")] = personName(!m.male);
        // Only when the 19th birthday is already past, so the range from age 19 to the earlier of
        // age 40 or today is never empty.
        if (birth.isValid() && birth.addYears(19) < today && m_random.percent(80))
            r[QStringLiteral("DataCasamento")] =
                m_random.dateBetween(birth.addYears(19), earlier(birth.addYears(40), today));
        r[QStringLiteral("TemFilho")] = m_random.percent(65);
    } else if (m.adult) {
        r[QStringLiteral("TemFilho")] = m_random.percent(20);
    }
    if (birth.isValid() && birth.year() < 1965)
        r[QStringLiteral("Avo")] = m_random.percent(60);

    // The same index picks from both m_codes.cities and words::cities(), so the two lists must
    // line up and be at least as long as each other.
    const int city = m_random.percent(85) ? church.city : m_random.below(int(m_codes.cities.size()));
    r[QStringLiteral("Endereco")] = address();
    r[QStringLiteral("CdBai")] = m_random.pick(m_codes.neighbourhoods);
    r[QStringLiteral("CdCidade")] = m_codes.cities[city];
    r[QStringLiteral("Cep")] = postalCode(city);
    if (m_random.percent(55))
        r[QStringLiteral("Fone")] = phone(city, false);
    if (m_random.percent(m.adult ? 85 : 20))
        r[QStringLiteral("Celular")] = phone(city, true);
    r[QStringLiteral("CdCidNasc")] = m_random.percent(50) ? m_codes.cities[city] : m_random.pick(m_codes.cities);
    r[QStringLiteral("CdNacion")] =
        m_random.percent(95) ? m_codes.nationalities[0] : m_random.pick(m_codes.nationalities);

    if (m.adult) {
        if (m_random.percent(85))
            r[QStringLiteral("CdProfs")] = m_random.pick(m_codes.professions);
        if (m_random.percent(15))
            r[QStringLiteral("FoneComercial")] = phone(city, false);
        if (m_random.percent(40))
            r[QStringLiteral("Email")] = email(name);
        if (m_random.percent(30))
            r[QStringLiteral("LocalTrab")] = m_random.pick(words::workplaces());
        if (m_random.percent(80))
            r[QStringLiteral("CdInst")] = m_random.pick(m_codes.education);
        if (m_random.percent(40))
            r[QStringLiteral("TituloEleitor")] = m_random.digits(12);
    } else {
        // Minors always get the student profession and education level 1 instead of the adult
        // picks.
        r[QStringLiteral("CdProfs")] = m_codes.professions.value(6); // "Estudante"
        r[QStringLiteral("CdInst")] = m_codes.education.value(1);
    }
    if (m_random.percent(m.adult ? 90 : 30))
        r[QStringLiteral("CPF")] = cpf();
    if (m_random.percent(m.adult ? 80 : 20))
        r[QStringLiteral("RGI")] = m_random.digits(7) + QStringLiteral(" SSP/") + words::cities()[city].uf;
    if (m_random.percent(30))
        r[QStringLiteral("CdSangue")] = m_random.pick(m_codes.bloodGroups);
    if (m_random.percent(20)) {
        r[QStringLiteral("Sapato")] = m.adult ? m_random.between(33, 44) : m_random.between(20, 34);
        r[QStringLiteral("Camisa")] = m.adult ? m_random.pick(QStringList{"P", "M", "G", "GG", "EG"})
                                              : m_random.pick(QStringList{"2", "4", "6", "8", "10", "12", "14"});
        r[QStringLiteral("Altura")] = m.adult ? m_random.between(150, 195) : m_random.between(80, 150);
        r[QStringLiteral("Peso")] = m.adult ? m_random.between(48, 120) : m_random.between(12, 45);
        r[QStringLiteral("Cintura")] = m.adult ? m_random.between(60, 120) : m_random.between(45, 70);
    }
    if (m_random.percent(5))
        r[QStringLiteral("Obs")] = m_random.pick(words::remarks());

    // Must run after birth is drawn, because baptism dates are placed relative to it.
    fillChurchHistory(m, birth);

    // The registration date is drawn independently of the church dates. Alteracao always falls
    // between it and today.
    const QDate registered = m_random.dateBetween(QDate(1998, 1, 1), today);
    r[QStringLiteral("DataCad")] = registered;
    r[QStringLiteral("Alteracao")] = m_random.dateBetween(registered, today);
    if (m_random.percent(3))
        r[QStringLiteral("Historico")] =
            QStringLiteral("Membro desde %1. %2.").arg(registered.year()).arg(m_random.pick(words::remarks()));
    return m;
}

void MemberGenerator::fillChurchHistory(Member& m, const QDate& birth)
{
    const QDate today = referenceDate();
    QVariantMap& r = m.row;
    // Only kinds 1 and 2 get baptism and admission, and both kinds are adults born by mid-2006.
    // Their twelfth birthday therefore falls in 2018 at the latest.
    if (m.kind == 1 || m.kind == 2) {
        QDate baptism;
        if (m_random.percent(90)) {
            baptism = birth.isValid() ? m_random.dateBetween(birth.addYears(12), earlier(birth.addYears(45), today))
                                      : m_random.dateBetween(QDate(1970, 1, 1), today);
            r[QStringLiteral("DataBatismo")] = baptism;
            r[QStringLiteral("PrOficiante")] = (QStringLiteral("Pr. ") + personName(true)).left(30);
            r[QStringLiteral("LocBatismo")] = m_random.pick(
                QStringList{"Templo Sede", "Batistério da Sede", "Rio Meia Ponte", "Chácara Recanto da Paz"});
            r[QStringLiteral("CdCidBatismo")] = m_random.pick(m_codes.cities);
            const bool spirit = m_random.percent(50);
            r[QStringLiteral("BatEspSan")] = spirit;
            if (spirit && m_random.percent(70))
                r[QStringLiteral("DataBatEspSan")] = m_random.dateBetween(baptism, today);
        }
        // A member with no baptism is always admitted by letter. Otherwise 25% are. A letter
        // admission falls between the baptism (or 1980) and today, while other admissions take the
        // baptism date itself.
        const bool byLetter = !baptism.isValid() || m_random.percent(25);
        m.admission = byLetter ? m_random.dateBetween(baptism.isValid() ? baptism : QDate(1980, 1, 1), today) : baptism;
        r[QStringLiteral("DataAdmissao")] = m.admission;
        // Admission code 0 is the baptism admission. Letter admissions draw indices 1 to 4.
        r[QStringLiteral("CdAdm")] = byLetter ? m_codes.admissions.value(1 + m_random.below(4)) : m_codes.admissions[0];
        if (byLetter && m_random.percent(40)) {
            const QString from = QStringLiteral("Igreja Evangélica em ") + m_random.pick(words::cities()).name;
            r[QStringLiteral("TransferidoDe")] = from.left(40);
            r[QStringLiteral("ObsAdm")] = from.left(30);
        }
    }
    if (m.kind == 1) {
        r[QStringLiteral("CdSitu")] = m_random.percent(85) ? m_codes.situations[0] : m_random.pick(m_codes.situations);
        // 18% of adult kind-1 members serve in a ministry. The indices kept in m.ministry and
        // m.function are what participations() uses later for the active row.
        if (m.adult && m_random.percent(18)) {
            m.ministry = m_random.below(int(m_codes.ministries.size()));
            m.function = m_random.below(int(m_codes.functions[m.ministry].size()));
            r[QStringLiteral("CdMin")] = m_codes.ministries[m.ministry];
            r[QStringLiteral("CdCargo")] = m_codes.functions[m.ministry][m.function];
            if (m_random.percent(50)) {
                r[QStringLiteral("CdCredencial")] = m_random.pick(m_codes.credentials);
                r[QStringLiteral("PrintCredencial")] = m_random.percent(30);
                // Admission is always set for kind 1, so the consecration date lies between
                // admission and today.
                r[QStringLiteral("DataConsag")] = m_random.dateBetween(m.admission, today);
            }
        }
    } else if (m.kind == 2) {
        // Kind 2 members get situation index 2 or 4, an exclusion date after admission and a
        // removal reason. Kinds 3 and 4 get situation 0 and no admission.
        r[QStringLiteral("CdSitu")] = m_codes.situations.value(m_random.percent(50) ? 2 : 4);
        r[QStringLiteral("DataExclusao")] = m_random.dateBetween(m.admission, today);
        r[QStringLiteral("CdRem")] = m_random.pick(m_codes.removals);
    } else {
        r[QStringLiteral("CdSitu")] = 0;
    }
}

QVector<QVariantMap> MemberGenerator::participations(const Member& member, qint64 registro)
{
    // TbEclesi keeps the member as a small integer: higher register numbers cannot take part.
    QVector<QVariantMap> rows;
    if (member.ministry < 0 || registro > 32767)
        return rows;
    const QDate today = referenceDate();
    // Members without an admission date start their participation no earlier than 1990.
    const QDate since = member.admission.isValid() ? member.admission : QDate(1990, 1, 1);
    const auto row = [&](int ministry, int function, const QDate& start) {
        QVariantMap p;
        p[QStringLiteral("CdIgreja")] = member.congregation;
        p[QStringLiteral("CdMembro")] = registro;
        p[QStringLiteral("CdMinist")] = m_codes.ministries[ministry];
        p[QStringLiteral("CdCargo")] = m_codes.functions[ministry][function];
        p[QStringLiteral("DataEntrada")] = start;
        if (m_random.percent(40))
            p[QStringLiteral("DataConsagracao")] = m_random.dateBetween(start, today);
        if (m_random.percent(60))
            p[QStringLiteral("ObjetivoEntrada")] = m_random.pick(words::joiningPurposes());
        return p;
    };
    const QDate currentStart = m_random.dateBetween(since, today);
    // 35% of members also get an earlier, finished participation, as long as the current one does
    // not start on the first possible day. That ministry is drawn at random and may be the same
    // one. Its start and exit dates both fall before the current start.
    if (m_random.percent(35) && currentStart > since) {
        const int other = m_random.below(int(m_codes.ministries.size()));
        const QDate start = m_random.dateBetween(since, currentStart);
        QVariantMap past = row(other, m_random.below(int(m_codes.functions[other].size())), start);
        past[QStringLiteral("DataSaida")] = m_random.dateBetween(start, currentStart);
        past[QStringLiteral("MotivoSaida")] = m_random.pick(words::leavingReasons());
        past[QStringLiteral("Ativo")] = false;
        rows.append(past);
    }
    QVariantMap current = row(member.ministry, member.function, currentStart);
    current[QStringLiteral("Ativo")] = true;
    // At most two rows: the past one, if any, comes first, then the active row in the member's own
    // ministry and function.
    rows.append(current);
    return rows;
}

} // namespace seed
