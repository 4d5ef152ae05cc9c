/*
 * Compiles the release notes into the program and hands them out through all(). Six language
 * tables come first, each translating one note; the release list then takes each table as the last
 * field of an item, beside the Polish and English text written in place. The list is built once,
 * on the first call to all(), and later calls return the same constant object. The tables are
 * ordinary globals that the list copies while it is built, so they must be constructed before that
 * first call, as they are once main runs. A new release goes at the top of the list, with its
 * tables defined above all().
 */
#include "settings/WhatsNew.h"

namespace {

using Texts = QHash<QString, QString>;

// The keys are matched as whole strings, by the lookup rule declared in the header, so their
// spelling is part of the data. "pt-BR" finds the Brazilian text, while a plain "pt" finds nothing
// here and ends up with the English sentence; in the same way "zh-Hans" and "zh-Hant" are two
// separate entries and "zh" alone matches neither. Polish and English have no key because they are
// fields of the item itself. Should a code be entered twice, the hash keeps one value, the later
// one, and the compiler does not complain. Entry order has no other effect, as a QHash is
// unordered.
const Texts kSwipeTabs = {
    {"de",
     "Wische mit zwei Fingern seitlich über die geöffnete Notch, um zum nächsten oder vorherigen "
     "Tab zu wechseln."},
    {"fr",
     "Balayez latéralement avec deux doigts sur l’encoche ouverte pour passer à l’onglet suivant "
     "ou précédent."},
    {"es",
     "Desliza dos dedos hacia un lado sobre el notch abierto para pasar a la pestaña siguiente o "
     "anterior."},
    {"it",
     "Scorri lateralmente con due dita sul notch aperto per passare alla scheda successiva o "
     "precedente."},
    {"pt-BR",
     "Deslize para o lado com dois dedos no notch aberto para ir para a aba seguinte ou anterior."},
    {"nl",
     "Veeg met twee vingers opzij over de geopende notch om naar het volgende of vorige tabblad te "
     "gaan."},
    {"sv",
     "Svep i sidled med två fingrar på den öppna notchen för att gå till nästa eller föregående "
     "flik."},
    {"da",
     "Stryg til siden med to fingre på den åbne notch for at gå til næste eller forrige fane."},
    {"nb",
     "Sveip sidelengs med to fingre på den åpne notchen for å gå til neste eller forrige fane."},
    {"fi",
     "Pyyhkäise kahdella sormella sivuttain avoimen loven päällä siirtyäksesi seuraavaan tai "
     "edelliseen välilehteen."},
    {"cs",
     "Přejeďte dvěma prsty do strany po otevřeném výřezu a přejdete na další nebo předchozí "
     "panel."},
    {"sk",
     "Potiahnite dvoma prstami do strany po otvorenom výreze a prejdete na ďalšiu alebo "
     "predchádzajúcu kartu."},
    {"hu", "Húzd oldalra két ujjal a nyitott notchon, hogy a következő vagy az előző lapra válts."},
    {"ro",
     "Glisează lateral cu două degete pe notch-ul deschis pentru a trece la fila următoare sau la "
     "cea anterioară."},
    {"tr",
     "Sonraki veya önceki sekmeye geçmek için açık çentik üzerinde iki parmakla yana kaydırın."},
    {"uk",
     "Проведіть двома пальцями вбік по відкритому вирізу, щоб перейти на наступну або попередню "
     "вкладку."},
    {"ja", "開いたノッチ上で2本指で横にスワイプすると、次または前のタブに移動します。"},
    {"ko", "열린 노치에서 두 손가락으로 옆으로 쓸어 넘기면 다음 또는 이전 탭으로 이동합니다."},
    {"zh-Hans", "在打开的刘海上用两指左右轻扫，即可切换到下一个或上一个标签页。"},
    {"zh-Hant", "在打開的瀏海上用兩指左右滑動，即可切換到下一個或上一個分頁。"},
};

// Long sentences are split over neighbouring literals, which the compiler joins with nothing in
// between. The space at the break must therefore stand inside one of the pieces: "gleitet von der
// Seite herein, " ends with one so that "auch beim Klicken." does not stick to the comma. The
// Japanese entry breaks without a space on purpose of the same rule, since a space there would
// show up in the middle of the sentence. QString reads these plain literals as UTF-8, so the
// source has to stay in that encoding or the accented, Cyrillic and East Asian text turns to
// garbage.
const Texts kSlidingTabs = {
    {"de",
     "Tabs wechseln jetzt mit einer sanften Animation – der neue gleitet von der Seite herein, "
     "auch beim Klicken."},
    {"fr",
     "Les onglets changent désormais avec un glissement fluide – le nouveau arrive par le côté, "
     "même quand vous cliquez."},
    {"es",
     "Las pestañas cambian ahora con un deslizamiento suave: la nueva entra desde el lado, también "
     "al hacer clic."},
    {"it",
     "Le schede ora cambiano con uno scorrimento fluido – la nuova entra di lato, anche quando fai "
     "clic."},
    {"pt-BR",
     "As abas agora mudam com um deslizamento suave – a nova entra pelo lado, também quando você "
     "clica."},
    {"nl",
     "Tabbladen wisselen nu met een vloeiende schuifbeweging – het nieuwe glijdt van opzij naar "
     "binnen, ook als je klikt."},
    {"sv",
     "Flikar byts nu med en mjuk glidning – den nya glider in från sidan, även när du klickar."},
    {"da",
     "Faner skifter nu med en blød glidning – den nye glider ind fra siden, også når du klikker."},
    {"nb", "Faner byttes nå med en myk gli – den nye glir inn fra siden, også når du klikker."},
    {"fi",
     "Välilehdet vaihtuvat nyt pehmeällä liu’ulla – uusi liukuu sisään sivulta myös klikatessa."},
    {"cs", "Panely se nyní mění plynulým posunem – nový přijede ze strany, i když kliknete."},
    {"sk", "Karty sa teraz menia plynulým posunom – nová prichádza zboku, aj keď kliknete."},
    {"hu", "A lapok most finom csúszással váltanak – az új oldalról úszik be, kattintáskor is."},
    {"ro",
     "Filele se schimbă acum cu o glisare lină – cea nouă intră din lateral, și când faci clic."},
    {"tr",
     "Sekmeler artık yumuşak bir kaydırmayla değişiyor – yenisi tıkladığınızda da yandan kayarak "
     "geliyor."},
    {"uk",
     "Вкладки тепер змінюються з плавним ковзанням – нова виїжджає збоку, навіть коли ви "
     "клацаєте."},
    {"ja",
     "タブがなめらかなスライドで切り替わるようになりました。クリックしたときも、新しいタブが横から"
     "滑り込みます。"},
    {"ko", "이제 탭이 부드럽게 밀려나며 바뀝니다. 클릭할 때도 새 탭이 옆에서 미끄러져 들어옵니다."},
    {"zh-Hans", "标签页现在会平滑滑动切换——新的标签页从侧面滑入，点击时也是如此。"},
    {"zh-Hant", "分頁現在會平滑滑動切換——新的分頁從側面滑入，點按時也是如此。"},
};

// Several entries quote the window's name in their own language, such as „Neuigkeiten“ in German
// or 「新機能」 in Japanese. These names are plain text with no tie to the window's real title, so a
// renamed title has to be changed here by hand, language by language. The quotation marks are
// typographic characters, which need no escaping; a straight double quote in the same place would
// end the literal. Norwegian is filed under "nb", so a language code of "no" would not match and
// would get the English text. The same key is used in the other five tables.
const Texts kSystemLanguage = {
    {"de",
     "Das Fenster „Neuigkeiten“ und die Update-Hinweise erscheinen jetzt in der Sprache deines "
     "Systems."},
    {"fr",
     "La fenêtre Nouveautés et les notes de mise à jour s’affichent désormais dans la langue de "
     "votre système."},
    {"es",
     "La ventana Novedades y las notas de actualización aparecen ahora en el idioma de tu "
     "sistema."},
    {"it",
     "La finestra Novità e le note di aggiornamento ora appaiono nella lingua del tuo sistema."},
    {"pt-BR",
     "A janela Novidades e as notas de atualização agora aparecem no idioma do seu sistema."},
    {"nl",
     "Het venster Wat is er nieuw en de updatenotities verschijnen nu in de taal van je systeem."},
    {"sv", "Fönstret Nyheter och uppdateringsinformationen visas nu på ditt systems språk."},
    {"da", "Vinduet Nyheder og opdateringsnoterne vises nu på dit systems sprog."},
    {"nb", "Vinduet Nyheter og oppdateringsnotatene vises nå på systemets språk."},
    {"fi", "Uutta-ikkuna ja päivityksen tiedot näkyvät nyt järjestelmäsi kielellä."},
    {"cs",
     "Okno Co je nového a poznámky k aktualizacím se nyní zobrazují v jazyce vašeho systému."},
    {"sk", "Okno Čo je nové a poznámky k aktualizáciám sa teraz zobrazujú v jazyku vášho systému."},
    {"hu",
     "Az Újdonságok ablak és a frissítési megjegyzések most a rendszered nyelvén jelennek meg."},
    {"ro", "Fereastra Noutăți și notele de actualizare apar acum în limba sistemului tău."},
    {"tr", "Yenilikler penceresi ve güncelleme notları artık sisteminizin dilinde görünüyor."},
    {"uk", "Вікно «Що нового» та примітки до оновлень тепер показуються мовою вашої системи."},
    {"ja",
     "「新機能」ウインドウとアップデートの説明が、システムの言語で表示されるようになりました。"},
    {"ko", "새로운 기능 창과 업데이트 안내가 이제 시스템 언어로 표시됩니다."},
    {"zh-Hans", "“新功能”窗口和更新说明现在会以你的系统语言显示。"},
    {"zh-Hant", "「新功能」視窗和更新說明現在會以你的系統語言顯示。"},
};

// The item that uses this table stores its own QHash, copied from here when the list is built. Qt
// containers share their data implicitly, so that copy only raises a reference count and the
// twenty sentences exist once in memory. The table is const, and the list that holds the copy is
// const too, so neither side detaches and duplicates the data. The values are finished sentences
// without placeholders such as %1: nothing is filled in later, and a number or name that changes
// from release to release has to be written out in every language.
const Texts kTrackpadScroll = {
    {"de",
     "Die Tab-Leiste scrollt jetzt immer mit zwei Fingern auf dem Trackpad – früher reagierte sie "
     "manchmal nicht."},
    {"fr",
     "La barre d’onglets défile toujours avec deux doigts sur le trackpad – avant, elle ne "
     "réagissait parfois pas."},
    {"es",
     "La barra de pestañas se desplaza siempre con dos dedos en el trackpad; antes, a veces no "
     "respondía."},
    {"it",
     "La barra delle schede scorre sempre con due dita sul trackpad – prima a volte non "
     "rispondeva."},
    {"pt-BR",
     "A barra de abas sempre rola com dois dedos no trackpad – antes, às vezes ela não respondia."},
    {"nl",
     "De tabbladbalk scrolt nu altijd met twee vingers op het trackpad – eerder reageerde hij soms "
     "niet."},
    {"sv",
     "Flikraden rullar alltid med två fingrar på styrplattan – tidigare svarade den ibland inte."},
    {"da",
     "Fanelinjen ruller altid med to fingre på pegefeltet – før reagerede den nogle gange ikke."},
    {"nb",
     "Fanelinjen ruller alltid med to fingre på styreflaten – før reagerte den av og til ikke."},
    {"fi",
     "Välilehtipalkki vierii aina kahdella sormella ohjauslevyllä – ennen se ei joskus reagoinut."},
    {"cs", "Lišta panelů se na trackpadu vždy posouvá dvěma prsty – dříve někdy nereagovala."},
    {"sk", "Lišta kariet sa na trackpade vždy posúva dvoma prstami – predtým niekedy nereagovala."},
    {"hu", "A lapsáv mindig görget két ujjal az érintőpadon – korábban néha nem reagált."},
    {"ro",
     "Bara de file derulează mereu cu două degete pe trackpad – înainte, uneori nu răspundea."},
    {"tr",
     "Sekme çubuğu izleme dörtgeninde iki parmakla her zaman kayıyor – önceden bazen tepki "
     "vermiyordu."},
    {"uk",
     "Панель вкладок завжди прокручується двома пальцями на трекпеді – раніше вона іноді не "
     "реагувала."},
    {"ja",
     "タブバーがトラックパッドの2本指スワイプで必ずスクロールするようになりました。以前は反応しない"
     "ことがありました。"},
    {"ko",
     "이제 탭 막대가 트랙패드에서 두 손가락으로 항상 스크롤됩니다. 전에는 가끔 반응하지 "
     "않았습니다."},
    {"zh-Hans", "标签栏现在总能用触控板双指滑动滚动——以前有时没有反应。"},
    {"zh-Hant", "分頁列現在總能用觸控式軌跡板雙指滑動捲動——以前有時沒有反應。"},
};

// The sentences spell out where the setting is found, for example "Einstellungen › Darstellung" in
// German. That path is ordinary text, not a reference to the settings page, so renaming or moving
// the section means editing 22 strings: the twenty here and the Polish and English ones in the
// item for 4.0.18. In the Japanese and Korean entries the line break falls inside the path; the
// first literal ends with the space that belongs before the "›", and removing it would glue the
// arrow to the preceding word. The dashes and arrows are single Unicode characters, not sequences
// to be replaced.
const Texts kIdleTicker = {
    {"de",
     "Wenn nichts los ist, gleitet unter der Notch das volle Datum mit Uhrzeit – oder dein eigener "
     "Text – entlang. Ändern kannst du das unter Einstellungen › Darstellung."},
    {"fr",
     "Quand il ne se passe rien, la date complète avec l’heure – ou votre propre texte – défile "
     "sous l’encoche. Modifiez-le dans Réglages › Apparence."},
    {"es",
     "Cuando no pasa nada, la fecha completa con la hora –o tu propio texto– se desliza bajo el "
     "notch. Cámbialo en Ajustes › Apariencia."},
    {"it",
     "Quando non succede nulla, la data completa con l’ora – o il tuo testo – scorre sotto il "
     "notch. Cambialo in Impostazioni › Aspetto."},
    {"pt-BR",
     "Quando nada está acontecendo, a data completa com a hora – ou seu próprio texto – desliza "
     "sob o notch. Mude isso em Ajustes › Aparência."},
    {"nl",
     "Als er niets gebeurt, glijdt de volledige datum en tijd – of je eigen tekst – onder de notch "
     "voorbij. Wijzig dit in Instellingen › Weergave."},
    {"sv",
     "När inget händer glider hela datumet och tiden – eller din egen text – fram under notchen. "
     "Ändra det i Inställningar › Utseende."},
    {"da",
     "Når der ikke sker noget, glider den fulde dato og tid – eller din egen tekst – forbi under "
     "notchen. Skift det i Indstillinger › Udseende."},
    {"nb",
     "Når ingenting skjer, glir full dato og klokkeslett – eller din egen tekst – forbi under "
     "notchen. Endre det i Innstillinger › Utseende."},
    {"fi",
     "Kun mitään ei tapahdu, loven alla liukuu koko päivämäärä ja kellonaika – tai oma tekstisi. "
     "Muuta tätä kohdassa Asetukset › Ulkoasu."},
    {"cs",
     "Když se nic neděje, pod výřezem plyne celé datum s časem – nebo váš vlastní text. Změníte to "
     "v Nastavení › Vzhled."},
    {"sk",
     "Keď sa nič nedeje, pod výrezom plynie celý dátum s časom – alebo váš vlastný text. Zmeníte "
     "to v Nastaveniach › Vzhľad."},
    {"hu",
     "Ha épp nem történik semmi, a notch alatt a teljes dátum és idő – vagy a saját szöveged – "
     "úszik. Ezt a Beállítások › Megjelenés alatt módosíthatod."},
    {"ro",
     "Când nu se întâmplă nimic, data completă cu ora – sau propriul tău text – alunecă pe sub "
     "notch. Schimbă asta în Setări › Aspect."},
    {"tr",
     "Hiçbir şey olmadığında çentiğin altında tam tarih ve saat – ya da kendi metniniz – akar. "
     "Bunu Ayarlar › Görünüm bölümünden değiştirebilirsiniz."},
    {"uk",
     "Коли нічого не відбувається, під вирізом плавно пливе повна дата з часом – або ваш власний "
     "текст. Змінити це можна в Параметри › Вигляд."},
    {"ja",
     "何も起きていないときは、ノッチの下に日付と時刻、または自分で入力したテキストが流れます。設定 "
     "› 外観で変更できます。"},
    {"ko",
     "아무 일도 없을 때는 노치 아래로 전체 날짜와 시간, 또는 직접 입력한 텍스트가 흘러갑니다. 설정 "
     "› 모양에서 바꿀 수 있습니다."},
    {"zh-Hans",
     "没有动静时，刘海下方会缓缓滚动完整的日期和时间，或你自己的文字。可在“设置 › 外观”中更改。"},
    {"zh-Hant",
     "沒有動靜時，瀏海下方會緩緩捲動完整的日期和時間，或你自己的文字。可在「設定 › 外觀」中更改。"},
};

// All six tables carry the same twenty language codes, and they need to stay in step. Each item
// looks up its text on its own, so a language added to this table alone would give a mixed window:
// for 4.0.18 the second note would appear in the new language, while the first, which takes its
// text from kIdleTicker, would still be in English. To add a language, put its code into each
// table with exactly the same spelling. Notes that have no table at all, those of 4.0.16 and
// older, stay in English for it either way.
const Texts kSmoothStation = {
    {"de", "Der Sendername unter der Notch scrollt jetzt flüssig, während das Radio spielt."},
    {"fr",
     "Le nom de la station sous l’encoche défile désormais en douceur pendant que la radio joue."},
    {"es",
     "El nombre de la emisora bajo el notch ahora se desplaza con suavidad mientras suena la "
     "radio."},
    {"it",
     "Il nome della stazione sotto il notch ora scorre in modo fluido mentre la radio suona."},
    {"pt-BR", "O nome da estação sob o notch agora rola suavemente enquanto o rádio toca."},
    {"nl", "De zendernaam onder de notch scrolt nu vloeiend terwijl de radio speelt."},
    {"sv", "Stationsnamnet under notchen rullar nu mjukt medan radion spelar."},
    {"da", "Stationsnavnet under notchen ruller nu blødt, mens radioen spiller."},
    {"nb", "Stasjonsnavnet under notchen ruller nå jevnt mens radioen spiller."},
    {"fi", "Aseman nimi loven alla vierii nyt sulavasti radion soidessa."},
    {"cs", "Název stanice pod výřezem se teď při hraní rádia posouvá plynule."},
    {"sk", "Názov stanice pod výrezom sa teraz pri hraní rádia posúva plynulo."},
    {"hu", "Az állomás neve a notch alatt most folyamatosan gördül, amíg szól a rádió."},
    {"ro", "Numele postului de sub notch derulează acum lin în timp ce radioul cântă."},
    {"tr", "Radyo çalarken çentiğin altındaki istasyon adı artık akıcı biçimde kayıyor."},
    {"uk", "Назва станції під вирізом тепер плавно прокручується, поки грає радіо."},
    {"ja", "ラジオの再生中、ノッチの下の局名がなめらかにスクロールするようになりました。"},
    {"ko", "라디오가 재생되는 동안 노치 아래의 방송국 이름이 이제 부드럽게 스크롤됩니다."},
    {"zh-Hans", "收音机播放时，刘海下方的电台名称现在会流畅滚动。"},
    {"zh-Hant", "收音機播放時，瀏海下方的電台名稱現在會流暢捲動。"},
};

}  // namespace

// Builds the list inside the function rather than as another global, so the work is done when
// someone first asks for the notes. C++ makes that first construction thread-safe: a second thread
// calling at the same moment waits until the list is complete. The protection does not reach the
// language tables, which are constructed during start-up. A global object in another source file
// that called all() from its constructor could run before them and copy hashes that do not exist
// yet, because the order between source files is not fixed. Call it from code that runs after
// start-up.
const QList<WhatsNew::Release>& WhatsNew::all() {
    // Nothing sorts this list, so the order written here is the one readers get: newest first,
    // comparing numbers by value, which puts 3.9.11 above 3.9.6. Within a release the outer braces
    // are the list and the inner ones an item, filled by position: icon, Polish, English, other
    // languages. The first three are all strings, so swapping two still compiles and shows the
    // wrong text. An empty {} means no further translations, leaving English for any language but
    // Polish. Icons may repeat, as "hand.draw.fill" does in 4.2, 4.1 and 3.7.2, so they cannot
    // serve as keys. Versions may be skipped, as 4.0.17 is.
    static const QList<Release> releases = {
        {"4.2",
         {{"hand.draw.fill",
           "Przesuń dwoma palcami w bok na otwartym notchu, żeby przejść do następnej albo "
           "poprzedniej zakładki.",
           "Swipe sideways with two fingers on the open notch to go to the next or previous tab.",
           kSwipeTabs},
          {"rectangle.2.swap",
           "Zakładki zmieniają się z płynną animacją – nowa wjeżdża z boku, także po kliknięciu.",
           "Tabs now change with a smooth slide – the new one glides in from the side, also when "
           "you click.",
           kSlidingTabs}}},
        {"4.1.1",
         {{"globe", "Okno „Co nowego” i opis aktualizacji pokazują się w języku Twojego systemu.",
           "The What’s New window and update notes now appear in your system’s language.",
           kSystemLanguage}}},
        {"4.1",
         {{"hand.draw.fill",
           "Pasek zakładek zawsze przewija się dwoma palcami na gładziku – wcześniej czasem nie "
           "reagował.",
           "The tab bar always scrolls with a two-finger swipe on the trackpad – before, it "
           "sometimes didn’t respond.",
           kTrackpadScroll}}},
        {"4.0.18",
         {{"text.line.first.and.arrowtriangle.forward",
           "Gdy nic się nie dzieje, pod notchem płynnie przewija się pełna data z godziną albo "
           "Twój własny napis. Zmienisz to w Ustawieniach › Wygląd.",
           "When nothing’s going on, the full date and time – or your own text – glides along "
           "under the notch. Change it in Settings › Appearance.",
           kIdleTicker},
          {"dot.radiowaves.left.and.right",
           "Nazwa stacji przy grającym radiu przewija się płynnie, bez szarpania.",
           "The station name under the notch now scrolls smoothly while the radio plays.",
           kSmoothStation}}},
        {"4.0.16",
         {{"music.note",
           "W oknie „O Brimlet” jest nowa historia twórcy i przyciski do jego muzyki na Spotify, "
           "Apple Music i YouTube.",
           "The About Brimlet window has a new story about the creator and buttons to his music on "
           "Spotify, Apple Music and YouTube.",
           {}}}},
        {"4.0.15",
         {{"cloud.heavyrain.fill",
           "Deszcz i śnieg padają prosto z góry, a ich gęstość zależy od tego, jak mocno naprawdę "
           "pada za oknem.",
           "Rain and snow fall straight down, and how dense they are depends on how hard it’s "
           "really coming down outside.",
           {}},
          {"dot.radiowaves.left.and.right",
           "Zakładka Radio mieści trzy pełne kolumny stacji i nic w panelach nie jest już ucięte.",
           "The Radio tab fits three full columns of stations, and nothing in the panels gets cut "
           "off anymore.",
           {}}}},
        {"4.0.11",
         {{"arrow.left.and.right",
           "Notch nie zasłania już menu programu: gdy najedziesz na menu schowane pod notchem, "
           "jego bok odsuwa się jak magnes, a po odjechaniu wraca.",
           "The notch no longer hides app menus: move to a menu under the notch and its side "
           "slides away like a magnet, then comes back when you leave.",
           {}},
          {"cloud.rain.fill",
           "Deszcz w widżecie pogody i w panelu pada spokojniej i płynnie.",
           "Rain in the weather widget and in the panel falls slower and smoothly.",
           {}},
          {"pawprint.fill",
           "Zwierzaki w notchu odwracają głowę, siadają, kładą się i przeciągają.",
           "Pets in the notch turn their heads, sit, lie down and stretch.",
           {}}}},
        {"4.0",
         {{"airpods.max",
           "Zmiana trybu słuchawek AirPods i Beats pojawia się w notchu: redukcja hałasu, kontakt "
           "albo adaptacyjny, razem z baterią.",
           "Changing the listening mode on AirPods and Beats shows in the notch: noise "
           "cancellation, transparency or adaptive, with the battery level.",
           {}}}},
        {"3.9.11",
         {{"calendar",
           "Data jak prawdziwa kartka z kalendarza: imieniny, znak zodiaku, wschody i zachody "
           "Słońca i Księżyca oraz przysłowie.",
           "The date looks like a real calendar page: name days, zodiac sign, sunrise, sunset, "
           "moonrise, moonset and a saying.",
           {}},
          {"swatchpalette.fill",
           "10 skórek kartki: od klasycznej po pergamin i rysunek techniczny. Ustawienia › Wygląd.",
           "10 page skins, from classic to parchment and blueprint. Settings › Look.",
           {}},
          {"rectangle.compress.vertical",
           "Mały notch programów jest węższy, a przyciski stoją po równo po obu stronach.",
           "The small notch in apps is narrower, with buttons split evenly on both sides.",
           {}},
          {"pause.fill",
           "Po zatrzymaniu radia mały odtwarzacz zostaje na miejscu.",
           "The mini player stays in place after you pause the radio.",
           {}}}},
        {"3.9.6",
         {{"light.max",
           "Lusterko z lampą: cały notch świeci jasnym, równym światłem i oświetla twarz także w "
           "nocy. Jasność ustawisz suwakiem.",
           "Mirror with a light: the whole notch glows with bright, even light that lights up your "
           "face, even at night. Set the brightness with the slider.",
           {}},
          {"rectangle.and.hand.point.up.left.fill",
           "Lusterko jest wyśrodkowane, a wszystkie przyciski są w jednym pasku pod obrazem. Notch "
           "rośnie i maleje razem z rozmiarem lusterka.",
           "The mirror is centred and all buttons sit in one bar under the picture. The notch "
           "grows and shrinks with the mirror size.",
           {}},
          {"computermouse.fill",
           "Pasek zakładek przewiniesz zwykłym kółkiem myszy.",
           "Scroll the tab bar with a regular mouse wheel.",
           {}}}},
        {"3.9.1",
         {{"rectangle.compress.vertical",
           "Notch jest tak szeroki, jak jego zawartość – nawet przy wszystkich zakładkach. Gdy "
           "zakładek jest dużo, pasek przewijasz w bok.",
           "The notch is only as wide as what’s in it – even with every tab turned on. With many "
           "tabs, scroll the tab bar sideways.",
           {}},
          {"playpause.fill",
           "Mały odtwarzacz z ⏮ ⏯ ⏭ w rozwiniętym notchu – w Final Cut, przeglądarce i innych "
           "programach. Steruje radiem, Apple Music, Spotify i YouTube.",
           "A mini player with ⏮ ⏯ ⏭ in the open notch – in Final Cut, your browser and other "
           "apps. It controls the radio, Apple Music, Spotify and YouTube.",
           {}},
          {"sparkles",
           "To okienko: po każdej aktualizacji zobaczysz, co jest nowego.",
           "This window: after every update you’ll see what’s new.",
           {}}}},
        {"3.9",
         {{"dot.radiowaves.left.and.right",
           "Nowy wygląd radia w notchu: ikona po lewej, zielone fale po prawej, a pod spodem "
           "powoli płynie nazwa stacji i utworu.",
           "New radio look in the notch: icon on the left, green waves on the right and the "
           "station and song gliding underneath.",
           {}}}},
        {"3.8.6",
         {{"film.stack",
           "Grające radio widać też pod małym notchem Final Cut, przeglądarki i innych programów. "
           "Opcja: Ustawienia › Radio zawsze na wierzchu.",
           "Playing radio also shows under the small notch of Final Cut, your browser and other "
           "apps. Option: Settings › Radio always on top.",
           {}}}},
        {"3.8.2",
         {{"radio.fill",
           "Radio internetowe: ponad 50 000 stacji, wyszukiwanie, popularne w kraju i własna lista "
           "ulubionych.",
           "Internet radio: over 50,000 stations, search, popular in your country and your own "
           "favourites.",
           {}}}},
        {"3.7.2",
         {{"hand.draw.fill",
           "Zakładki ustawisz, jak chcesz – przeciągnij ikonę w pasku.",
           "Arrange the tabs your way – drag an icon in the tab bar.",
           {}}}},
    };
    // Returns a reference to the static list, not a copy. It stays valid until the program's
    // static objects are destroyed at exit, and since the list is const, references to single
    // releases or items hold just as long. With the range rule from the header, a user going from
    // 4.0.18 to 4.2 is due the entries 4.2, 4.1.1 and 4.1, four notes in all; 4.0.18 itself is
    // left out because the lower bound is exclusive. Someone coming from 4.0.17, which has no
    // entry, gets the two notes of 4.0.18 as well.
    return releases;
}
