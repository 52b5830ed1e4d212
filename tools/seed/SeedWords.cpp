/*
 * Holds the fixed word lists the seeders draw from: cities with state and area code,
 * neighbourhoods, fields, first names, surnames, street parts, professions, several register
 * lists, and ministries with their roles. Each accessor returns a reference to a function-local
 * static, built on its first call and kept until the program ends, so callers can hold the
 * reference and pick from it repeatedly without copying. Seeders pick by index through SeedRandom,
 * so changing the order or length of a list changes the generated data for the same seed.
 */
#include "SeedWords.h"

namespace seed::words {

// SeedRecords reads name, uf and ddd from these entries; ddd becomes a phone prefix, for example
// 62 for the first city. A congregation's city index points into this list.
const QVector<City>& cities()
{
    // The first city is the head church's; most congregations and members are there.
    static const QVector<City> list{
        {QStringLiteral("Goiânia"), QStringLiteral("GO"), 62, 74},
        {QStringLiteral("Aparecida de Goiânia"), QStringLiteral("GO"), 62, 74},
        {QStringLiteral("Anápolis"), QStringLiteral("GO"), 62, 75},
        {QStringLiteral("Trindade"), QStringLiteral("GO"), 62, 75},
        {QStringLiteral("Brasília"), QStringLiteral("DF"), 61, 70},
        {QStringLiteral("São Paulo"), QStringLiteral("SP"), 11, 1},
        {QStringLiteral("Campinas"), QStringLiteral("SP"), 19, 13},
        {QStringLiteral("Ribeirão Preto"), QStringLiteral("SP"), 16, 14},
        {QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ"), 21, 20},
        {QStringLiteral("Belo Horizonte"), QStringLiteral("MG"), 31, 30},
        {QStringLiteral("Uberlândia"), QStringLiteral("MG"), 34, 38},
        {QStringLiteral("Curitiba"), QStringLiteral("PR"), 41, 80},
        {QStringLiteral("Londrina"), QStringLiteral("PR"), 43, 86},
        {QStringLiteral("Porto Alegre"), QStringLiteral("RS"), 51, 90},
        {QStringLiteral("Florianópolis"), QStringLiteral("SC"), 48, 88},
        {QStringLiteral("Salvador"), QStringLiteral("BA"), 71, 40},
        {QStringLiteral("Feira de Santana"), QStringLiteral("BA"), 75, 44},
        {QStringLiteral("Recife"), QStringLiteral("PE"), 81, 50},
        {QStringLiteral("Fortaleza"), QStringLiteral("CE"), 85, 60},
        {QStringLiteral("São Luís"), QStringLiteral("MA"), 98, 65},
        {QStringLiteral("Teresina"), QStringLiteral("PI"), 86, 64},
        {QStringLiteral("João Pessoa"), QStringLiteral("PB"), 83, 58},
        {QStringLiteral("Maceió"), QStringLiteral("AL"), 82, 57},
        {QStringLiteral("Belém"), QStringLiteral("PA"), 91, 66},
        {QStringLiteral("Manaus"), QStringLiteral("AM"), 92, 69},
        {QStringLiteral("Cuiabá"), QStringLiteral("MT"), 65, 78},
        {QStringLiteral("Campo Grande"), QStringLiteral("MS"), 67, 79},
        {QStringLiteral("Palmas"), QStringLiteral("TO"), 63, 77},
        {QStringLiteral("Vitória"), QStringLiteral("ES"), 27, 29},
    };
    // The reference stays valid for the rest of the program, because the list is a static.
    return list;
}

// Neighbourhood names; accents in entries such as Faiçalville and Amazônia mean the stored text is
// not plain ASCII.
const QStringList& neighbourhoods()
{
    static const QStringList list{
        "Centro",
        "Setor Oeste",
        "Setor Bueno",
        "Setor Marista",
        "Jardim América",
        "Jardim Goiás",
        "Vila Nova",
        "Setor Sul",
        "Setor Pedro Ludovico",
        "Vila Brasília",
        "Jardim Novo Mundo",
        "Parque Amazônia",
        "Setor Campinas",
        "Vila Canaã",
        "Jardim Guanabara",
        "Setor Universitário",
        "Vila Redenção",
        "Conjunto Vera Cruz",
        "Jardim Curitiba",
        "Residencial Itaipu",
        "Setor Faiçalville",
        "Vila João Vaz",
        "Jardim Europa",
        "Cidade Jardim",
        "Parque Atheneu",
        "Setor Crimeia Leste",
        "Bairro Feliz",
        "Nossa Senhora Aparecida",
        "Santa Genoveva",
        "Jardim das Acácias",
        "Vila São José",
        "Bela Vista",
        "Boa Esperança",
        "Alvorada",
    };
    return list;
}

// Five fields, one per direction plus the central one.
const QStringList& fields()
{
    static const QStringList list{"Campo Central", "Campo Norte", "Campo Sul", "Campo Leste", "Campo Oeste"};
    return list;
}

// 54 names, 9 per row over 6 rows; several begin with an accented capital, such as Álvaro, Ícaro
// and Ênio.
const QStringList& maleNames()
{
    static const QStringList list{
        "João",     "José",     "Antônio", "Francisco", "Carlos",   "Paulo",     "Pedro",  "Lucas",     "Luiz",
        "Marcos",   "Luís",     "Gabriel", "Rafael",    "Daniel",   "Marcelo",   "Bruno",  "Eduardo",   "Felipe",
        "Raimundo", "Rodrigo",  "Álvaro",  "André",     "Fábio",    "Sérgio",    "Mário",  "Otávio",    "Vinícius",
        "Caio",     "Márcio",   "Flávio",  "Júlio",     "César",    "Matheus",   "Thiago", "Gustavo",   "Henrique",
        "Ícaro",    "Élcio",    "Ênio",    "Samuel",    "Davi",     "Moisés",    "Elias",  "Isaías",    "Ezequiel",
        "Jônatas",  "Natanael", "Abraão",  "Josué",     "Benedito", "Sebastião", "Valdir", "Wélington", "Zacarias",
    };
    return list;
}

// 54 names, matching the size of the male list, so either branch of a coin flip draws from the
// same number of entries.
const QStringList& femaleNames()
{
    static const QStringList list{
        "Maria",   "Ana",     "Francisca", "Antônia",  "Adriana", "Juliana",   "Márcia",  "Fernanda", "Patrícia",
        "Aline",   "Sandra",  "Camila",    "Amanda",   "Bruna",   "Jéssica",   "Letícia", "Júlia",    "Luciana",
        "Vanessa", "Mariana", "Conceição", "Glória",   "Lúcia",   "Débora",    "Raquel",  "Sara",     "Rebeca",
        "Ester",   "Míriam",  "Lígia",     "Cecília",  "Beatriz", "Helena",    "Sônia",   "Vitória",  "Inês",
        "Íris",    "Alice",   "Ângela",    "Eunice",   "Noêmia",  "Lívia",     "Tânia",   "Priscila", "Rute",
        "Abigail", "Élida",   "Zuleica",   "Quitéria", "Graça",   "Aparecida", "Luzia",   "Dalva",    "Rosângela",
    };
    return list;
}

// 64 surnames, 8 per row over 8 rows, including accented initials such as Éboli, Ávila, Órfão and
// Úrsulo.
const QStringList& surnames()
{
    static const QStringList list{
        "Silva",     "Santos",    "Oliveira", "Souza",   "Rodrigues",  "Ferreira", "Alves",      "Pereira",
        "Lima",      "Gomes",     "Costa",    "Ribeiro", "Martins",    "Carvalho", "Almeida",    "Lopes",
        "Soares",    "Fernandes", "Vieira",   "Barbosa", "Rocha",      "Dias",     "Nascimento", "Andrade",
        "Moreira",   "Nunes",     "Marques",  "Machado", "Mendes",     "Freitas",  "Cardoso",    "Ramos",
        "Gonçalves", "Santana",   "Teixeira", "Araújo",  "Conceição",  "Assunção", "Guimarães",  "Magalhães",
        "Brandão",   "Falcão",    "Simões",   "Estêvão", "Damião",     "Romão",    "Leão",       "Sá",
        "Câmara",    "Antunes",   "Patrício", "Bezerra", "Cavalcanti", "Monteiro", "Peixoto",    "Aragão",
        "Xavier",    "Zanetti",   "Éboli",    "Ávila",   "Órfão",      "Úrsulo",   "Ibiapina",   "Queiroz",
    };
    return list;
}

// Repeated entries weight the picks: Rua comes up 3 times in 8 (37.5%), Avenida 2 in 8, and the
// others 1 in 8 each.
const QStringList& streetKinds()
{
    static const QStringList list{"Rua", "Rua", "Rua", "Avenida", "Avenida", "Travessa", "Alameda", "Praça"};
    return list;
}

// Joined after a street kind and before a house number, as in "Rua das Flores, 120"; some names
// are letter-and-number codes such as T-63.
const QStringList& streetNames()
{
    static const QStringList list{
        "das Flores",
        "Goiás",
        "Tiradentes",
        "São Paulo",
        "Sete de Setembro",
        "Quinze de Novembro",
        "Dom Pedro II",
        "Marechal Deodoro",
        "Santos Dumont",
        "Padre Anchieta",
        "Rui Barbosa",
        "Getúlio Vargas",
        "Castro Alves",
        "José de Alencar",
        "Anhanguera",
        "T-63",
        "C-140",
        "Bahia",
        "Paraná",
        "Amazonas",
        "dos Ipês",
        "das Acácias",
        "Jequitibá",
        "Presidente Vargas",
        "da Independência",
        "Boa Esperança",
        "Araguaia",
        "Tocantins",
        "Frei Caneca",
        "Joaquim Nabuco",
        "Cora Coralina",
        "Bernardo Sayão",
        "das Palmeiras",
        "Mutirão",
    };
    return list;
}

// Entries that fit either gender carry "(a)" rather than two forms.
const QStringList& professions()
{
    static const QStringList list{
        "Professor(a)",     "Comerciante",
        "Motorista",        "Pedreiro",
        "Enfermeiro(a)",    "Do lar",
        "Estudante",        "Aposentado(a)",
        "Vendedor(a)",      "Técnico em Informática",
        "Advogado(a)",      "Médico(a)",
        "Contador(a)",      "Eletricista",
        "Cabeleireiro(a)",  "Mecânico",
        "Costureira",       "Auxiliar Administrativo",
        "Servidor Público", "Agricultor(a)",
        "Engenheiro(a)",    "Analista de Sistemas",
        "Policial Militar", "Autônomo(a)",
        "Pastor",
    };
    return list;
}

// Eleven levels, ordered from no schooling to doctorate.
const QStringList& educationLevels()
{
    static const QStringList list{
        "Não alfabetizado", "Fundamental incompleto", "Fundamental completo", "Médio incompleto", "Médio completo",
        "Técnico",          "Superior incompleto",    "Superior completo",    "Pós-graduação",    "Mestrado",
        "Doutorado",
    };
    return list;
}

// Ways a member is admitted; compare the removal reasons below.
const QStringList& admissions()
{
    static const QStringList list{"Batismo", "Carta de Mudança", "Aclamação", "Reconciliação", "Transferência Interna"};
    return list;
}

// Reasons a member leaves the roll.
const QStringList& removals()
{
    static const QStringList list{"Mudança de Igreja", "Falecimento", "Disciplina", "A pedido", "Ausência prolongada"};
    return list;
}

// Membership situations, five entries.
const QStringList& situations()
{
    static const QStringList list{"Comungante", "Em disciplina", "Afastado", "Em observação", "Transferido"};
    return list;
}

// Eight nationalities, with Brazilian listed first.
const QStringList& nationalities()
{
    static const QStringList list{"Brasileira", "Portuguesa", "Paraguaia", "Boliviana",
                                  "Argentina",  "Angolana",   "Haitiana",  "Venezuelana"};
    return list;
}

// The eight ABO groups, each with both Rh signs.
const QStringList& bloodGroups()
{
    static const QStringList list{"A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"};
    return list;
}

// Ten ministries, each with 2 to 4 roles; role names such as Líder repeat across ministries, so a
// role only means something together with its ministry.
const QVector<Ministry>& ministries()
{
    static const QVector<Ministry> list{
        {QStringLiteral("Louvor"), {"Líder", "Regente", "Músico", "Cantor(a)"}},
        {QStringLiteral("Escola Bíblica Dominical"), {"Superintendente", "Professor(a)", "Secretário(a)"}},
        {QStringLiteral("Diaconia"), {"Diácono", "Diaconisa", "Presbítero"}},
        {QStringLiteral("Missões"), {"Missionário(a)", "Tesoureiro(a)", "Coordenador(a)"}},
        {QStringLiteral("Jovens"), {"Líder", "Vice-líder", "Secretário(a)"}},
        {QStringLiteral("Ministério Infantil"), {"Professor(a)", "Auxiliar"}},
        {QStringLiteral("Intercessão"), {"Líder", "Intercessor(a)"}},
        {QStringLiteral("Evangelismo"), {"Evangelista", "Cooperador(a)"}},
        {QStringLiteral("Círculo de Oração"), {"Líder", "Membro"}},
        {QStringLiteral("Ação Social"), {"Coordenador(a)", "Voluntário(a)"}},
    };
    return list;
}

// Seven credential types.
const QStringList& credentialTypes()
{
    static const QStringList list{"Membro", "Obreiro", "Cooperador", "Diácono", "Presbítero", "Evangelista", "Pastor"};
    return list;
}

// Ten workplaces for member records.
const QStringList& workplaces()
{
    static const QStringList list{
        "Prefeitura Municipal", "Hospital das Clínicas", "Supermercado Bom Preço", "Escola Estadual",
        "Comércio próprio",     "Construtora Horizonte", "Banco do Brasil",        "Correios",
        "Oficina São José",     "Loja Estrela"};
    return list;
}

// Six mail domains used to build member e-mail addresses.
const QStringList& mailDomains()
{
    static const QStringList list{"gmail.com",   "hotmail.com", "yahoo.com.br",
                                  "outlook.com", "uol.com.br",  "bol.com.br"};
    return list;
}

// Reasons for joining a ministry, paired with the leaving reasons below.
const QStringList& joiningPurposes()
{
    static const QStringList list{"Servir ao Senhor", "Apoiar o ministério", "Chamado pastoral",
                                  "Formação de novos obreiros", "Indicação da liderança"};
    return list;
}

// Reasons for leaving a ministry.
const QStringList& leavingReasons()
{
    static const QStringList list{"Mudança de cidade", "Fim do mandato", "Motivos pessoais", "Troca de ministério",
                                  "Motivo de saúde"};
    return list;
}

// Free-text remarks, seven entries.
const QStringList& remarks()
{
    static const QStringList list{
        "Veio da Igreja Batista",      "Participa do coral",         "Visita a família aos domingos",
        "Aguardando carta de mudança", "Precisa de visita pastoral", "Ajuda na cantina",
        "Trabalha em turnos"};
    return list;
}

} // namespace seed::words
