/*
 * Holds the text of the seven help pages and hands one page out as a list of lines, in the mark-up
 * that printHelpLine reads. Most pages are a single constant array copied by append; pages 4 and 7
 * get a built heading, and page 4 also a line with a drawn bar. The order of the lines is the
 * order of the rows, starting at row 2, so adding or removing one moves everything below it.
 * Nothing is printed here and no state is kept.
 */
#include "help/help_pages.h"

#include <array>
#include <string_view>

#include "text/cp437.h"

namespace tombi {
namespace {

// Lines beginning with ":" are plain, ":\" sets them beside the sample table from column 19;
// the rest carry mark-up. An empty line is a blank row.

constexpr std::array page1{
    "A {Tombi} öt dobókockával játszott játék, amelynek számtalan változata ismert."_cp,
    "Az amerikai szabályokhoz több program is készült, ez egy magyar szabályt követ."_cp,
    ":Azt a változatot játsszuk, amelyet én ismerek és szeretek. A program különleges-"_cp,
    ":sége, hogy egyszerre akár tízen is játszhatnak."_cp,
    ""_cp,
    ":Az öt kockán kívül szükség van még egy papírra rajzolt pontozótáblára is. Ennek"_cp,
    ":tíz sora és egy összesítô sora van, oszlopa pedig annyi, ahány játékos vesz"_cp,
    ":részt a játékban: mindenkinek jut egy."_cp,
    ":\\Minden sorba egy-egy forduló eredménye kerül, így"_cp,
    ":\\mindenki tízszer kerül sorra. Az nyer, aki a tíz forduló"_cp,
    ":\\alatt a legtöbb pontot gyûjti össze."_cp,
    ""_cp,
    ":\\A játékosok a táblázaton balról jobbra haladva, sorban"_cp,
    ":\\következnek, és mind az öt kockával dobnak. Azokat a"_cp,
    ":\\kockákat, amelyeket meg akarnak tartani, félreteszik,"_cp,
    ":\\a többivel újra dobnak, aztán még egyszer: egy forduló így"_cp,
    ":\\legfeljebb három dobásból áll. A félretett kockák közben"_cp,
    ":\\cserélhetôk is. Ha már az elsô vagy a második dobás után"_cp,
    ":\\értékes kombináció jön ki, azt nem kell újabb dobással"_cp,
    ":\\kockára tenni: azonnal beírható, csak utána abban a"_cp,
    ":\\fordulóban már nincs több dobás."_cp,
};

// The 23 lines fill rows 2 to 24. The last one is marked-up and sends helpRow back to 2, so a
// further line would write over the first. "#122266" is colour 1 with the faces 2 2 2 6 6, a full
// house. Each picture is four rows high and the four start on rows 9, 13, 17 and 21, so they stack
// without a gap. The text before each "#" is 22 characters from column 19, which puts the pictures
// in columns 41 to 80; the text beside them has to end by column 40.
constexpr std::array page2{
    ":A feladat az, hogy az öt kockából minél értékesebb kombinációkat hozzunk össze."_cp,
    ":A lehetséges kombinációkat a táblázat sorai mutatják."_cp,
    ":Az elsô hat sor egy-egy számé. Ha nem sikerült figurát dobni, a hatosokat"_cp,
    "például a {6}-os sorba írhatjuk be: annyiszor hat pontot kapunk, ahány hatos"_cp,
    ":van a kockák között. Az ötösök sorában darabonként öt, a négyesekében négy pont"_cp,
    ":jár, és így tovább."_cp,
    ":A figurák az alsó négy sorba kerülnek:"_cp,
    "\\{Teliház:} három ilyen, #122266"_cp,
    ":\\két olyan:"_cp,
    ":\\(A kockák értéke"_cp,
    "\\nem számít.)    [ 20 ]"_cp,
    "\\{Kisszéria:} egyestôl   #212345"_cp,
    ":\\ötösig:"_cp,
    ":\\(A sorrend"_cp,
    "\\nem számít.)    [ 30 ]"_cp,
    "\\{Nagyszéria:} kettestôl #623456"_cp,
    ":\\hatosig:"_cp,
    ":\\(A sorrend"_cp,
    "\\nem számít.)    [ 40 ]"_cp,
    "\\{Tombi:} öt egyforma:   #466666"_cp,
    ""_cp,
    ":\\(A kockák értéke"_cp,
    "\\nem számít.)    [ 50 ]"_cp,
};

// Only the line with braces lacks the leading ":", since a plain line would print the braces
// themselves. It also closes its "{" before it ends: the plain lines after it write in whatever
// colours are in force and would otherwise turn yellow.
constexpr std::array page3{
    ":Minden sorba csak egyszer lehet írni. Ha kijön egy figura, de a sora már"_cp,
    ":foglalt, akkor máshová kell beírnunk valamit."_cp,
    "Ha viszont sehová sem írhatunk semmit, egy sort {fel kell adnunk}: ezt áthúzzuk,"_cp,
    ":és többé nem írhatunk bele. Akkor is szabad sort feladni, ha volna mit beírni:"_cp,
    ":így egy sort megtarthatunk egy jobb eredménynek. Ha például a hatosok sora még"_cp,
    ":üres, de csak egy hatost dobtunk, inkább adjuk fel az egyesek sorát, és bízzunk"_cp,
    ":benne, hogy késôbb több hatos jön ki."_cp,
};

// Page 4 from its third row; its heading and the line with the cursor bar are built.
constexpr std::array page4Intro{
    ""_cp,
    ":Elôször adjuk meg a játékosok listáját, és döntsük el, készüljön-e feljegyzés a"_cp,
    "játékról. Ez a {TOMBI.HST} nevû fájl, amelybe a gép minden játszma eseményeit"_cp,
    ":feljegyzi, így azok egészen addig megmaradnak, amíg le nem töröljük ôket."_cp,
    ":Ezután kezdôdhet a játék."_cp,
};
// The ":" at the front makes the whole joined line plain, the bar and the closing part included.
// It must stay the first character, as printHelpLine looks for it nowhere else.
constexpr std::string_view page4BarBefore =
    ":A gép magától dob. A kockák alatt egy kis fehér csík ("_cp;
constexpr std::string_view page4BarAfter = ") látható,"_cp;
// Seven lines come before these, so they run from row 9 to row 24 and leave no room for another.
// The three captions fall on rows 13, 17 and 21, four rows apart, with nine columns left blank
// before each. A line added or taken out above them shifts all three.
constexpr std::array page4Rest{
    "amelyet a {$} és a {%} nyíllal mozgatva választhatunk a kockák közül. A {szóköz}"_cp,
    ":billentyû megjelöli a kiválasztott kockát, vagy leveszi róla a jelet. Azt, hogy"_cp,
    ":egy kockát megtartunk-e, vagy újra dobunk vele, a színe mutatja:"_cp,
    ""_cp,
    ":         újradobandó kocka: nem illik a kombinációba"_cp,
    ""_cp,
    ""_cp,
    ""_cp,
    ":         megtartandó kocka: illik a kombinációba"_cp,
    ""_cp,
    ""_cp,
    ""_cp,
    ":         ilyenek a kockák, amíg a táblázatba írunk"_cp,
    ""_cp,
    ""_cp,
    "A kockákat az {1}─{5} billentyûkkel is megfoghatjuk és elengedhetjük."_cp,
};

// Another full page, 23 lines for rows 2 to 24. The arrows follow the help mark-up, where "&" is
// the down arrow; the key line's showKeyText uses "!" for it, so texts can't be moved between the
// two unchanged. "?" has no meaning in the mark-up and prints as itself.
constexpr std::array page5{
    "Ha eldöntöttük, melyik kockákkal dobunk újra, nyomjuk meg az {Enter} billentyût,"_cp,
    ":és a gép dob velük. Az utolsó dobás után a program magától a beíráshoz lép."_cp,
    "Ha nem akarunk tovább dobni, a {Tab} vagy a {&} billentyûvel rögtön a táblázatba"_cp,
    ":léphetünk."_cp,
    ""_cp,
    "A táblázatban a {^} és a {&} nyíllal választhatjuk ki, melyik sorba írjunk."_cp,
    "Az {Enter} vagy a {szóköz} beírja az eredményt, és a következô játékos jön. Ha még"_cp,
    "van dobásunk, az {Esc} vagy a {Tab} billentyûvel visszatérhetünk a kockákhoz, és"_cp,
    ":folytathatjuk a dobást."_cp,
    "Sort feladni szintén az {Enter} billentyûvel lehet, olyan soron, amelybe a kockák"_cp,
    ":alapján semmit sem írhatnánk."_cp,
    "Tanácstalanul a {?} vagy az {F3} billentyû tippet ad: a képernyô alján a legjobb"_cp,
    ":lépés és a várható végösszeg áll, amíg újabb billentyût nem nyomunk."_cp,
    ""_cp,
    ":Játék közben további segítség is akad. Annak a játékosnak a neve, aki soron"_cp,
    ":következik, zöld alapon jelenik meg. Dobás közben piros csík jelzi azokat a"_cp,
    ":sorokat, amelyekbe már nem írhat. A neve fölött álló kis barna kockák pedig"_cp,
    ":azt mutatják, hány dobása van még hátra."_cp,
    ":Beíráskor a játékos fehér csíkján fekete számok mutatják, hány pontot érne az"_cp,
    ":adott sor; ahol a sort csak feladni lehet, ott nem jelenik meg semmi."_cp,
    ""_cp,
    "A szabályokat játék közben az {F1} vagy az {S} billentyû hozza elô, a játék végén"_cp,
    "pedig a {?} vagy az {F3} megmutatja a játszma elemzését."_cp,
};

// "~" and "]" take no column, so a label padded to ten characters and one blank put the
// explanation in column 12. The lines that continue it have eleven blanks, after the ":" where
// there is one, to start in the same column. A line that names another view's label needs the
// mark-up and so goes without the ":". The 22 lines end on row 23.
constexpr std::array page6{
    ":Játék közben a táblázat alatt egy zöld sor mutatja, hogyan áll a játék. Hogy"_cp,
    "éppen mit mutasson, azt a {<} és a {>} billentyûvel választhatjuk ki. A sorban a"_cp,
    ":következôk jelenhetnek meg:"_cp,
    ""_cp,
    "~helyezés  ] a játékosok helyezése a pillanatnyi sorrendben. Aki valakivel"_cp,
    ":           osztozik a helyén, annak a száma fekete, a többieké szürke alapon."_cp,
    "~szerezhet ] hány pontot szerezhet még a játékos a szabad soraiban. (A számok"_cp,
    ":           sorában a szám ötszörösével számol, mert ha a tombi sora már foglalt,"_cp,
    ":           abba a sorba öt is beírható belôle.)"_cp,
    "~max. pont ] a játékos eddigi pontszámának és a ~szerezhet] értéknek az összege,"_cp,
    ":           vagyis a legtöbb pont, amit még elérhet."_cp,
    "~tanács    ] javaslat arra, hová érdemes írni. Ezt azonban ne fogadjuk el"_cp,
    ":           gondolkodás nélkül! A gép csak azt keresi, hogyan írhatjuk be a"_cp,
    ":           mostani kockákból a legtöbb pontot úgy, hogy közben a legkevesebbet"_cp,
    "           veszítsük, vagyis hogy a ~max. pont] a lehetô legmagasabb maradjon."_cp,
    ":           Azzal nem számol, mit hozhatnak a késôbbi dobások: csak a beírást"_cp,
    ":           nézi. Van, amikor jobb nem hallgatni rá. Ha például már csak a"_cp,
    ":           teliház és a tombi sora szabad, és egyiket sem sikerült kidobni, a"_cp,
    ":           gép a teliház feladását javasolja, pedig teliházat sokkal könnyebb"_cp,
    ":           dobni, mint tombit. A teliházat csak akkor érdemes feladni, ha"_cp,
    ":           vele úgysem nyerhetnénk meg a játékot, a tombival viszont még"_cp,
    ":           igen."_cp,
};

// Page 7 from its third row; its heading is built.
constexpr std::array page7Rest{
    ""_cp,
    "A játékosok listáján a {^} és a {&} nyíllal mozoghatunk, nevet az {Enter} után"_cp,
    ":írhatunk be. Egy név legfeljebb hét betûbôl állhat; ékezetes betûk és írásjelek"_cp,
    "is szerepelhetnek benne. Ha a lista utolsó nevét adjuk meg, a lista egy hellyel"_cp,
    "bôvül, így újabb nevet írhatunk be. Legfeljebb tízen játszhatnak."_cp,
    ""_cp,
    "Érdemes egyszer a {VARAZS} szót is kipróbálni névként, egy írásjellel a végén"_cp,
    "(hogy melyikkel, nem árulom el). Ha pontosan eltaláljuk, a játékos csalni fog."_cp,
    ""_cp,
    "Gépet is ültethetünk a játékosok közé: az {F2} a kiválasztott helyre gépet tesz,"_cp,
    ":és minden újabb lenyomása továbblép: gép, közép, kezdô, majd ismét ember."_cp,
    "A {gép} a lehetô legjobban játszik: mindig a legnagyobb várható végösszeget"_cp,
    "választja. A {közép} és a {kezdô} úgy játszik, mint egy közepes, illetve egy"_cp,
    ":kezdô játékos: olykor hibázik, a kezdô gyakrabban és nagyobbat."_cp,
    "Üres helyen az {F2} nevet is ad, amely a gép erejét mondja (Gép, Közép, Kezdô),"_cp,
    ":és követi, ha tovább váltunk; a magunk beírta név viszont megmarad."_cp,
    ""_cp,
    "Amíg gép játszik, a {G} billentyûre a gépek szünet nélkül lépnek, újabb {G}-re"_cp,
    "ismét szünettel, a késôbbi játékokban is; a {szóköz} csak ezt a fordulót sietteti."_cp,
    ""_cp,
    "A {TOMBI.HST} játszmáit a {tombi --analyse} parancs elemzi: ki hol mennyi pontot"_cp,
    ":veszített a legjobb játékhoz képest."_cp,
};

// A heading centred by the blanks before it.
std::string heading(int blanks, std::string_view text) {
  // The caller counts the blanks from the visible text, without the braces: "A TOMBI kezelése" is
  // 16 characters, so 32 blanks leave 32 more on its right in the 80 columns.
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

// The length is deduced, so arrays of different sizes share this one function. Each text is copied
// into a string of its own, and successive calls put their lines one below the other.
template <std::size_t N>
void append(std::vector<std::string>& lines, const std::array<std::string_view, N>& texts) {
  lines.insert(lines.end(), texts.begin(), texts.end());
}

}  // namespace

// Builds the list anew at each call and returns it by value, so a caller may change its copy. A
// page number outside 1 to 7 gives an empty list.
std::vector<std::string> helpPageLines(int page) {
  std::vector<std::string> lines;
  switch (page) {
    case 1:
      append(lines, page1);
      break;
    case 2:
      append(lines, page2);
      break;
    case 3:
      append(lines, page3);
      break;
    case 4:
      lines.push_back(heading(32, "{A TOMBI kezelése}"_cp));
      append(lines, page4Intro);
      // The same bar of 14 lower half blocks that stands under the selected die.
      lines.push_back(std::string(page4BarBefore) + std::string(14, '\xDC') +
                      std::string(page4BarAfter));
      // Heading, five lines, bar line and these sixteen make 23, exactly rows 2 to 24.
      append(lines, page4Rest);
      break;
    case 5:
      append(lines, page5);
      break;
    case 6:
      append(lines, page6);
      break;
    case 7:
      // "A játékosok megadása" is 20 characters, hence 30 blanks. With the 22 lines that follow,
      // this page too reaches row 24, just above the row where drawPageFooter writes.
      lines.push_back(heading(30, "{A játékosok megadása}"_cp));
      append(lines, page7Rest);
      break;
    default:
      break;
  }
  return lines;
}

}  // namespace tombi
