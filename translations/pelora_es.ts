<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Capitals</name>
    <message>
        <source>Montgomery</source>
        <translation>Montgomery</translation>
    </message>
    <message>
        <source>Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <source>Little Rock</source>
        <translation>Little Rock</translation>
    </message>
    <message>
        <source>Sacramento</source>
        <translation>Sacramento</translation>
    </message>
    <message>
        <source>Denver</source>
        <translation>Denver</translation>
    </message>
    <message>
        <source>Hartford</source>
        <translation>Hartford</translation>
    </message>
    <message>
        <source>Dover</source>
        <translation>Dover</translation>
    </message>
    <message>
        <source>Tallahassee</source>
        <translation>Tallahassee</translation>
    </message>
    <message>
        <source>Atlanta</source>
        <translation>Atlanta</translation>
    </message>
    <message>
        <source>Boise</source>
        <translation>Boise</translation>
    </message>
    <message>
        <source>Springfield</source>
        <translation>Springfield</translation>
    </message>
    <message>
        <source>Indianapolis</source>
        <translation>Indianapolis</translation>
    </message>
    <message>
        <source>Des Moines</source>
        <translation>Des Moines</translation>
    </message>
    <message>
        <source>Topeka</source>
        <translation>Topeka</translation>
    </message>
    <message>
        <source>Frankfort</source>
        <translation>Frankfort</translation>
    </message>
    <message>
        <source>Baton Rouge</source>
        <translation>Baton Rouge</translation>
    </message>
    <message>
        <source>Augusta</source>
        <translation>Augusta</translation>
    </message>
    <message>
        <source>Annapolis</source>
        <translation>Annapolis</translation>
    </message>
    <message>
        <source>Boston</source>
        <translation>Boston</translation>
    </message>
    <message>
        <source>Lansing</source>
        <translation>Lansing</translation>
    </message>
    <message>
        <source>Saint Paul</source>
        <translation>Saint Paul</translation>
    </message>
    <message>
        <source>Jackson</source>
        <translation>Jackson</translation>
    </message>
    <message>
        <source>Jefferson City</source>
        <translation>Jefferson City</translation>
    </message>
    <message>
        <source>Helena</source>
        <translation>Helena</translation>
    </message>
    <message>
        <source>Lincoln</source>
        <translation>Lincoln</translation>
    </message>
    <message>
        <source>Carson City</source>
        <translation>Carson City</translation>
    </message>
    <message>
        <source>Concord</source>
        <translation>Concord</translation>
    </message>
    <message>
        <source>Trenton</source>
        <translation>Trenton</translation>
    </message>
    <message>
        <source>Santa Fe</source>
        <translation>Santa Fe</translation>
    </message>
    <message>
        <source>Albany</source>
        <translation>Albany</translation>
    </message>
    <message>
        <source>Raleigh</source>
        <translation>Raleigh</translation>
    </message>
    <message>
        <source>Bismarck</source>
        <translation>Bismarck</translation>
    </message>
    <message>
        <source>Columbus</source>
        <translation>Columbus</translation>
    </message>
    <message>
        <source>Oklahoma City</source>
        <translation>Ciudad de Oklahoma</translation>
    </message>
    <message>
        <source>Salem</source>
        <translation>Salem</translation>
    </message>
    <message>
        <source>Harrisburg</source>
        <translation>Harrisburg</translation>
    </message>
    <message>
        <source>Providence</source>
        <translation>Providence</translation>
    </message>
    <message>
        <source>Columbia</source>
        <translation>Columbia</translation>
    </message>
    <message>
        <source>Pierre</source>
        <translation>Pierre</translation>
    </message>
    <message>
        <source>Nashville</source>
        <translation>Nashville</translation>
    </message>
    <message>
        <source>Austin</source>
        <translation>Austin</translation>
    </message>
    <message>
        <source>Salt Lake City</source>
        <translation>Salt Lake City</translation>
    </message>
    <message>
        <source>Montpelier</source>
        <translation>Montpelier</translation>
    </message>
    <message>
        <source>Richmond</source>
        <translation>Richmond</translation>
    </message>
    <message>
        <source>Olympia</source>
        <translation>Olympia</translation>
    </message>
    <message>
        <source>Charleston</source>
        <translation>Charleston</translation>
    </message>
    <message>
        <source>Madison</source>
        <translation>Madison</translation>
    </message>
    <message>
        <source>Cheyenne</source>
        <translation>Cheyenne</translation>
    </message>
</context>
<context>
    <name>DlgAbout</name>
    <message>
        <source>Come by for a visit!</source>
        <translation>¡Ven de visita!</translation>
    </message>
    <message>
        <source>Lots to see and do!</source>
        <translation>¡Mucho que ver y hacer!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Show this screen on start-up</source>
        <translation>Mostrar al iniciar</translation>
    </message>
</context>
<context>
    <name>DlgHelp</name>
    <message>
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>The Hobbeck Tollivar is a simple utility to help you learn the locations and names of the 48 contiguous states.</source>
        <translation>The Hobbeck Tollivar te ayuda a aprender dónde están y cómo se llaman los 48 estados contiguos.</translation>
    </message>
    <message>
        <source>In &quot;Explore the USA&quot; mode, you can move around the scrolling map by pointing with your mouse. To find a state on the map, you can click its name in the state list on the right.</source>
        <translation>En el modo «Explorar EE. UU.» recorres el mapa moviendo el ratón. Para encontrar un estado en el mapa, haz clic en su nombre en la lista de la derecha.</translation>
    </message>
    <message>
        <source>The &quot;Find States&quot; quiz gives you the names of states and asks you to locate them on the map. The 48 states are presented in random order. Any you identify incorrectly are highlighted in the state list so that you can review them after the quiz.</source>
        <translation>La prueba «Buscar estados» te nombra estados y te pide que los encuentres en el mapa. Los 48 estados salen en orden aleatorio. Los que falles quedan resaltados en la lista para que los repases al terminar.</translation>
    </message>
    <message>
        <source>The &quot;Identify States&quot; quiz highlights states on the map and asks you to pick them on the state list. Again, any wrong guesses are highlighted for later review.</source>
        <translation>La prueba «Identificar estados» resalta estados en el mapa y te pide que los elijas en la lista. También aquí los fallos quedan resaltados para repasarlos después.</translation>
    </message>
    <message>
        <source>We hope you enjoy using this tutor and find it useful.</source>
        <translation>Esperamos que este tutor te guste y te sea útil.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Keys: Tab goes from part to part of the window; the arrows go from state to state on the map and from name to name in the list, and Enter or Space chooses. Alt+1, Alt+2 and Alt+3 choose a mode; F1 shows these instructions, F4 says the question again and F5 where the cursor is.</source>
        <translation>Teclas: Tab pasa de una parte a otra de la ventana; las flechas van de estado en estado en el mapa y de nombre en nombre en la lista, e Intro o Espacio elige. Alt+1, Alt+2 y Alt+3 eligen un modo; F1 muestra estas instrucciones, F4 repite la pregunta y F5 dice dónde está el cursor.</translation>
    </message>
</context>
<context>
    <name>FormMain</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Explore the USA</source>
        <translation>Explorar EE. UU.</translation>
    </message>
    <message>
        <source>Find states</source>
        <translation>Buscar estados</translation>
    </message>
    <message>
        <source>Identify states</source>
        <translation>Identificar estados</translation>
    </message>
    <message>
        <source>Shows the instructions (F1)</source>
        <translation>Muestra las instrucciones (F1)</translation>
    </message>
    <message>
        <source>Map</source>
        <comment>The map view inside this panel takes the name</comment>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Estados</translation>
    </message>
</context>
<context>
    <name>MakerTexts</name>
    <message>
        <source>Home of &quot;Harbor Lights&quot; and &quot;Star Quilt&quot;</source>
        <translation>Creadores de «Harbor Lights» y «Star Quilt»</translation>
    </message>
    <message>
        <source>Home of &quot;The Prairie Almanac&quot;</source>
        <translation>Creadores de «The Prairie Almanac»</translation>
    </message>
    <message>
        <source>Home of &quot;Word Garden&quot; and &quot;Tidepools&quot;</source>
        <translation>Creadores de «Word Garden» y «Tidepools»</translation>
    </message>
    <message>
        <source>Home of &quot;Mapmaker&apos;s Apprentice&quot;</source>
        <translation>Creadores de «Mapmaker&apos;s Apprentice»</translation>
    </message>
    <message>
        <source>Design: Ada Marsh</source>
        <translation>Diseño: Ada Marsh</translation>
    </message>
    <message>
        <source>© 2000 The Hobbeck Web Center. All rights reserved.</source>
        <translation>© 2000 The Hobbeck Web Center. Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>MessageTexts</name>
    <message>
        <source>&quot;This game&quot; cannot be played on a monochrome display.&apos;</source>
        <translation>«Este tutor» no puede usarse en una pantalla monocroma.</translation>
    </message>
    <message>
        <source>&quot;This game&quot; is designed for a minimum 256-color display. You are running a 16-color display. This will adversely affect the appearance of the graphics used in the game. Continue anyway?</source>
        <translation>«Este tutor» está pensado para una pantalla de 256 colores como mínimo. La tuya tiene 16 colores, y los gráficos del tutor se verán peor. ¿Quieres continuar de todos modos?</translation>
    </message>
    <message>
        <source>Display: invalid ImageData</source>
        <translation>Display: ImageData no válido</translation>
    </message>
    <message>
        <source>Sorry! We cannot find the needed file &quot;%s&quot;.</source>
        <translation>¡Lo sentimos! No se encuentra el archivo necesario «%s».</translation>
    </message>
    <message>
        <source>NIL pointer detected</source>
        <translation>Se detectó un puntero NIL</translation>
    </message>
    <message>
        <source>ExtractBounds: invalid rectangle</source>
        <translation>ExtractBounds: rectángulo no válido</translation>
    </message>
    <message>
        <source>Explore the map with your mouse, or click state names in the list.
Click &quot;Find states&quot; or &quot;Identify states&quot; to start a quiz.</source>
        <translation>Explora el mapa con el ratón o haz clic en los nombres de la lista.
Pulsa «Buscar estados» o «Identificar estados» para empezar.</translation>
    </message>
    <message>
        <source>%d. Identify the highlighted state by clicking its name in the list.</source>
        <translation>%d. Elige en la lista el nombre del estado resaltado.</translation>
    </message>
    <message>
        <source>Yes! You identified %s correctly.</source>
        <translation>¡Sí! Has encontrado %s.</translation>
    </message>
    <message>
        <source>You have finished the Find States quiz.</source>
        <translation>Has terminado la prueba «Buscar estados».</translation>
    </message>
    <message>
        <source>Yes! The state was %s.</source>
        <translation>¡Sí! El estado era %s.</translation>
    </message>
    <message>
        <source>You have finished the Identify States quiz.</source>
        <translation>Has terminado la prueba «Identificar estados».</translation>
    </message>
    <message>
        <source>Caught an attempt to run an unknown script called &quot;%s&quot; (sender = &quot;%s&quot;)</source>
        <extracomment>The first %s is the name of the script, the second the sender; write %1 and %2 to put them in another order.</extracomment>
        <translation>Se intentó ejecutar un script desconocido llamado «%1» (remitente = «%2»)</translation>
    </message>
    <message>
        <source>%d. Click %s on the map.</source>
        <extracomment>%d is the turn number, %s the name of the state; write %1 and %2 to put them in another order.</extracomment>
        <translation>%1. Haz clic en %2 en el mapa.</translation>
    </message>
    <message>
        <source>Sorry - you clicked %s instead of %s.</source>
        <extracomment>The first %s is the state clicked, the second the state asked for; write %1 and %2 to put them in another order.</extracomment>
        <translation>Lo siento: has hecho clic en %1, no en %2.</translation>
    </message>
    <message>
        <source>Sorry - the state was %s, not %s.</source>
        <extracomment>The first %s is the state asked for, the second the state picked in the list; write %1 and %2 to put them in another order.</extracomment>
        <translation>Lo siento: el estado era %1, no %2.</translation>
    </message>
    <message>
        <source>The tutor cannot draw its windows on a display with %d bits per pixel. It needs thousands of colours (15 bits per pixel or more).</source>
        <extracomment>%d is the display&apos;s bits per pixel.</extracomment>
        <translation>El tutor no puede dibujar sus ventanas en una pantalla de %d bits por píxel. Necesita miles de colores (15 bits por píxel o más).</translation>
    </message>
</context>
<context>
    <name>ScriptText</name>
    <message>
        <source>Script Error:</source>
        <translation>Error del script:</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The tutor could not save this choice: its settings cannot be written (the disk may be full or the folder read-only).</source>
        <translation>El tutor no ha podido guardar esta elección: no se pueden escribir sus ajustes (puede que el disco esté lleno o que la carpeta sea de solo lectura).</translation>
    </message>
</context>
<context>
    <name>States</name>
    <message>
        <source>Alabama</source>
        <translation>Alabama</translation>
    </message>
    <message>
        <source>Arizona</source>
        <translation>Arizona</translation>
    </message>
    <message>
        <source>Arkansas</source>
        <translation>Arkansas</translation>
    </message>
    <message>
        <source>California</source>
        <translation>California</translation>
    </message>
    <message>
        <source>Colorado</source>
        <translation>Colorado</translation>
    </message>
    <message>
        <source>Connecticut</source>
        <translation>Connecticut</translation>
    </message>
    <message>
        <source>Delaware</source>
        <translation>Delaware</translation>
    </message>
    <message>
        <source>Florida</source>
        <translation>Florida</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>Georgia</translation>
    </message>
    <message>
        <source>Idaho</source>
        <translation>Idaho</translation>
    </message>
    <message>
        <source>Illinois</source>
        <translation>Illinois</translation>
    </message>
    <message>
        <source>Indiana</source>
        <translation>Indiana</translation>
    </message>
    <message>
        <source>Iowa</source>
        <translation>Iowa</translation>
    </message>
    <message>
        <source>Kansas</source>
        <translation>Kansas</translation>
    </message>
    <message>
        <source>Kentucky</source>
        <translation>Kentucky</translation>
    </message>
    <message>
        <source>Louisiana</source>
        <translation>Luisiana</translation>
    </message>
    <message>
        <source>Maine</source>
        <translation>Maine</translation>
    </message>
    <message>
        <source>Maryland</source>
        <translation>Maryland</translation>
    </message>
    <message>
        <source>Massachusetts</source>
        <translation>Massachusetts</translation>
    </message>
    <message>
        <source>Michigan</source>
        <translation>Míchigan</translation>
    </message>
    <message>
        <source>Minnesota</source>
        <translation>Minnesota</translation>
    </message>
    <message>
        <source>Mississippi</source>
        <translation>Misisipi</translation>
    </message>
    <message>
        <source>Missouri</source>
        <translation>Misuri</translation>
    </message>
    <message>
        <source>Montana</source>
        <translation>Montana</translation>
    </message>
    <message>
        <source>Nebraska</source>
        <translation>Nebraska</translation>
    </message>
    <message>
        <source>Nevada</source>
        <translation>Nevada</translation>
    </message>
    <message>
        <source>New Hampshire</source>
        <translation>Nuevo Hampshire</translation>
    </message>
    <message>
        <source>New Jersey</source>
        <translation>Nueva Jersey</translation>
    </message>
    <message>
        <source>New Mexico</source>
        <translation>Nuevo México</translation>
    </message>
    <message>
        <source>New York</source>
        <translation>Nueva York</translation>
    </message>
    <message>
        <source>North Carolina</source>
        <translation>Carolina del Norte</translation>
    </message>
    <message>
        <source>North Dakota</source>
        <translation>Dakota del Norte</translation>
    </message>
    <message>
        <source>Ohio</source>
        <translation>Ohio</translation>
    </message>
    <message>
        <source>Oklahoma</source>
        <translation>Oklahoma</translation>
    </message>
    <message>
        <source>Oregon</source>
        <translation>Oregón</translation>
    </message>
    <message>
        <source>Pennsylvania</source>
        <translation>Pensilvania</translation>
    </message>
    <message>
        <source>Rhode Island</source>
        <translation>Rhode Island</translation>
    </message>
    <message>
        <source>South Carolina</source>
        <translation>Carolina del Sur</translation>
    </message>
    <message>
        <source>South Dakota</source>
        <translation>Dakota del Sur</translation>
    </message>
    <message>
        <source>Tennessee</source>
        <translation>Tennessee</translation>
    </message>
    <message>
        <source>Texas</source>
        <translation>Texas</translation>
    </message>
    <message>
        <source>Utah</source>
        <translation>Utah</translation>
    </message>
    <message>
        <source>Vermont</source>
        <translation>Vermont</translation>
    </message>
    <message>
        <source>Virginia</source>
        <translation>Virginia</translation>
    </message>
    <message>
        <source>Washington</source>
        <translation>Washington</translation>
    </message>
    <message>
        <source>West Virginia</source>
        <translation>Virginia Occidental</translation>
    </message>
    <message>
        <source>Wisconsin</source>
        <translation>Wisconsin</translation>
    </message>
    <message>
        <source>Wyoming</source>
        <translation>Wyoming</translation>
    </message>
</context>
<context>
    <name>TDlgAbout</name>
    <message>
        <source>%1: About</source>
        <extracomment>The About box&apos;s caption; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Acerca de</translation>
    </message>
</context>
<context>
    <name>TDlgQuizOptions</name>
    <message>
        <source>Quiz options</source>
        <translation>Opciones de las pruebas</translation>
    </message>
    <message>
        <source>Ask for</source>
        <translation>Preguntar por</translation>
    </message>
    <message>
        <source>State &amp;names</source>
        <translation>&amp;Nombres de los estados</translation>
    </message>
    <message>
        <source>&amp;Capitals</source>
        <translation>&amp;Capitales</translation>
    </message>
    <message>
        <source>Postal &amp;abbreviations</source>
        <translation>&amp;Abreviaturas postales</translation>
    </message>
    <message>
        <source>&amp;States:</source>
        <translation>&amp;Estados:</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Estados</translation>
    </message>
    <message>
        <source>&amp;Time each quiz and keep my best</source>
        <translation>&amp;Medir el tiempo y guardar mi mejor marca</translation>
    </message>
    <message>
        <source>Show the &amp;results when a quiz ends</source>
        <translation>Mostrar los &amp;resultados al terminar</translation>
    </message>
</context>
<context>
    <name>TDlgResults</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A dialog&apos;s caption: %1 the program&apos;s name, %2 the dialog&apos;s (&quot;Results&quot;).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Missed states</source>
        <translation>Estados fallados</translation>
    </message>
    <message>
        <source>&amp;Missed states:</source>
        <translation>Estados &amp;fallados:</translation>
    </message>
    <message>
        <source>&amp;Practise the missed states</source>
        <translation>&amp;Repasar los fallados</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TEngineHost</name>
    <message>
        <source>the image library &quot;%1&quot; cannot be read: %2</source>
        <extracomment>%1 is the image library&apos;s file, %2 what was wrong with it.</extracomment>
        <translation>no se puede leer la biblioteca de imágenes «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>%1 encountered a problem on start-up: %2</source>
        <translation>%1 ha tenido un problema al iniciarse: %2</translation>
    </message>
    <message>
        <source>Arrows: to the next state; Enter: choose it; F4: the prompt again; F5: where you are</source>
        <translation>Flechas: al estado siguiente; Intro: elegirlo; F4: repetir la pregunta; F5: dónde estás</translation>
    </message>
</context>
<context>
    <name>TMapItems</name>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>TQtInstance</name>
    <message>
        <source>no private folder for the single-instance lock (XDG_RUNTIME_DIR and %1 are missing or reachable by other users); running without the single-instance check</source>
        <translation>no hay ninguna carpeta privada para el bloqueo de instancia única (XDG_RUNTIME_DIR y %1 no existen u otros usuarios pueden entrar en ellas); el tutor se abre sin comprobar si ya está abierto</translation>
    </message>
    <message>
        <source>the single-instance lock %1 is not the user&apos;s own; running without the single-instance check</source>
        <translation>el bloqueo de instancia única %1 es de otro usuario; el tutor se abre sin comprobar si ya está abierto</translation>
    </message>
    <message>
        <source>the folder %1 has too long a path for the socket a second start reaches this one by</source>
        <translation>la ruta de la carpeta %1 es demasiado larga para el socket con el que un segundo inicio avisa a este tutor</translation>
    </message>
</context>
<context>
    <name>TQuiz</name>
    <message numerus="yes">
        <source>%n turn(s)</source>
        <translation>
            <numerusform>%n turno</numerusform>
            <numerusform>%n turnos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n turn(s) to go</source>
        <translation>
            <numerusform>queda %n turno</numerusform>
            <numerusform>quedan %n turnos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n right out of %1, %2</source>
        <extracomment>The score line: %n right answers out of %1 (the turns taken, &quot;%n turn(s)&quot;), %2 (the turns to go).</extracomment>
        <translation>
            <numerusform>%n acierto de %1, %2</numerusform>
            <numerusform>%n aciertos de %1, %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Capitals</source>
        <translation>Capitales</translation>
    </message>
    <message>
        <source>Abbreviations</source>
        <translation>Abreviaturas</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Nombres</translation>
    </message>
    <message>
        <source>Sorry - %1 is not in the %2.</source>
        <extracomment>A state outside the region the quiz asks: %1 the state clicked, %2 the region (&quot;Northeast&quot;).</extracomment>
        <translation>Lo siento: %1 no está en el %2.</translation>
    </message>
    <message>
        <source>Yes! %1 is the capital of %2.</source>
        <extracomment>%1 the capital, %2 its state.</extracomment>
        <translation>¡Sí! %1 es la capital de %2.</translation>
    </message>
    <message>
        <source>Sorry - you clicked %1; %2 is the capital of %3.</source>
        <extracomment>%1 the state clicked, %2 the capital asked for, %3 its state.</extracomment>
        <translation>Lo siento: has pulsado %1; %2 es la capital de %3.</translation>
    </message>
    <message>
        <source>Yes! %1 is %2.</source>
        <extracomment>%1 the postal abbreviation, %2 its state.</extracomment>
        <translation>¡Sí! %1 es %2.</translation>
    </message>
    <message>
        <source>Sorry - you clicked %1; %2 is %3.</source>
        <extracomment>%1 the state clicked, %2 the abbreviation asked for, %3 its state.</extracomment>
        <translation>Lo siento: has pulsado %1; %2 es %3.</translation>
    </message>
    <message>
        <source>Yes! The capital of %1 is %2.</source>
        <extracomment>%1 the state, %2 its capital.</extracomment>
        <translation>¡Sí! La capital de %1 es %2.</translation>
    </message>
    <message>
        <source>Sorry - the capital of %1 is %2, not %3.</source>
        <extracomment>%1 the state, %2 its capital, %3 the capital picked in the list.</extracomment>
        <translation>Lo siento: la capital de %1 es %2, no %3.</translation>
    </message>
    <message>
        <source>Sorry - %1 is %2, not %3.</source>
        <extracomment>%1 the state, %2 its postal abbreviation, %3 the abbreviation picked in the list.</extracomment>
        <translation>Lo siento: %1 es %2, no %3.</translation>
    </message>
    <message>
        <source>You have finished the practice round.</source>
        <translation>Has terminado el repaso.</translation>
    </message>
    <message>
        <source>%1. Click the state whose capital is %2.</source>
        <extracomment>%1 the turn&apos;s number, %2 a capital.</extracomment>
        <translation>%1. Haz clic en el estado cuya capital es %2.</translation>
    </message>
    <message>
        <source>%1. Click the state whose postal abbreviation is %2.</source>
        <extracomment>%1 the turn&apos;s number, %2 a postal abbreviation.</extracomment>
        <translation>%1. Haz clic en el estado cuya abreviatura postal es %2.</translation>
    </message>
    <message>
        <source>%1. Identify the highlighted state&apos;s capital by clicking it in the list.</source>
        <extracomment>%1 the turn&apos;s number.</extracomment>
        <translation>%1. Elige en la lista la capital del estado resaltado.</translation>
    </message>
    <message>
        <source>%1. Identify the highlighted state&apos;s postal abbreviation by clicking it in the list.</source>
        <extracomment>%1 the turn&apos;s number.</extracomment>
        <translation>%1. Elige en la lista la abreviatura postal del estado resaltado.</translation>
    </message>
    <message>
        <source>Practice %1: %2</source>
        <extracomment>The score line of a practise round: %1 the round&apos;s number, %2 its score.</extracomment>
        <translation>Repaso %1: %2</translation>
    </message>
    <message>
        <source>%1, time %2</source>
        <extracomment>The score line with the clock: %1 the score, %2 the time (&quot;3:05&quot;).</extracomment>
        <translation>%1, tiempo %2</translation>
    </message>
    <message numerus="yes">
        <source>Your best: %n right in %1.</source>
        <extracomment>The best to beat at the start of a timed quiz: %n right answers, %1 the time (&quot;3:05&quot;).</extracomment>
        <translation>
            <numerusform>Tu mejor marca: %n acierto en %1.</numerusform>
            <numerusform>Tu mejor marca: %n aciertos en %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A missed capital or abbreviation with its state: &quot;Austin (Texas)&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: you clicked %2</source>
        <extracomment>A line of the results: %1 what was asked, %2 the state clicked instead.</extracomment>
        <translation>%1: has pulsado %2</translation>
    </message>
    <message>
        <source>%1: you picked %2</source>
        <extracomment>A line of the results: %1 what was asked, %2 what was picked in the list instead.</extracomment>
        <translation>%1: has elegido %2</translation>
    </message>
    <message numerus="yes">
        <source>All %n right. Well done!</source>
        <translation>
            <numerusform>%n de %n bien. ¡Bien hecho!</numerusform>
            <numerusform>%n de %n bien. ¡Bien hecho!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You missed %n state(s) of %1.</source>
        <extracomment>The head of the results: %n states missed, %1 the states asked (&quot;%n right out of 48&quot;).</extracomment>
        <translation>
            <numerusform>Has fallado %n estado de %1.</numerusform>
            <numerusform>Has fallado %n estados de %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>All 48 states</source>
        <translation>Los 48 estados</translation>
    </message>
    <message>
        <source>Northeast</source>
        <translation>Noreste</translation>
    </message>
    <message>
        <source>Midwest</source>
        <translation>Medio Oeste</translation>
    </message>
    <message>
        <source>South</source>
        <translation>Sur</translation>
    </message>
    <message>
        <source>West</source>
        <translation>Oeste</translation>
    </message>
</context>
<context>
    <name>TQuizScreen</name>
    <message>
        <source>%1: capital %2, %3</source>
        <extracomment>Explore with capitals or abbreviations chosen: %1 the state, %2 its capital, %3 its postal abbreviation.</extracomment>
        <translation>%1: capital %2, %3</translation>
    </message>
    <message>
        <source>No name is chosen.</source>
        <translation>No has elegido ningún nombre.</translation>
    </message>
    <message>
        <source>No state is highlighted.</source>
        <translation>No hay ningún estado resaltado.</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Cursor: %1</source>
        <extracomment>Told after a mode&apos;s first lines when the map has the keys: where its cursor stands.</extracomment>
        <translation>Cursor: %1</translation>
    </message>
</context>
<context>
    <name>TQuizStudy</name>
    <message>
        <source>A new best!</source>
        <translation>¡Nueva mejor marca!</translation>
    </message>
</context>
<context>
    <name>TStateFacts</name>
    <message>
        <source>The capitals file &quot;%1&quot; cannot be read; the built-in capitals are used.</source>
        <translation>No se puede leer el archivo de capitales «%1»; se usan las capitales propias del programa.</translation>
    </message>
    <message>
        <source>The capitals file &quot;%1&quot; is not text in UTF-8, UTF-16 or Windows-1252; the built-in capitals are used.</source>
        <translation>El archivo de capitales «%1» no es texto en UTF-8, UTF-16 ni Windows-1252; se usan las capitales propias del programa.</translation>
    </message>
    <message>
        <source>The capitals file &quot;%1&quot; holds %2 lines instead of %3; the built-in capitals are used.</source>
        <extracomment>%1 the file, %2 its number of lines, %3 the number of states.</extracomment>
        <translation>El archivo de capitales «%1» tiene %2 líneas en lugar de %3; se usan las capitales propias del programa.</translation>
    </message>
    <message>
        <source>Line %2 of the capitals file &quot;%1&quot; is not a capital, a tab and a two-letter abbreviation; the built-in capitals are used.</source>
        <extracomment>%1 the file, %2 the number of the line.</extracomment>
        <translation>La línea %2 del archivo de capitales «%1» no es una capital, un tabulador y una abreviatura de dos letras; se usan las capitales propias del programa.</translation>
    </message>
</context>
<context>
    <name>TStateListView</name>
    <message>
        <source>The state list &quot;%1&quot; is not text in UTF-8, UTF-16 or Windows-1252; the built-in names are used.</source>
        <translation>La lista de estados «%1» no es texto en UTF-8, UTF-16 ni Windows-1252; se usan los nombres incorporados.</translation>
    </message>
    <message>
        <source>The state list &quot;%1&quot; holds %2 names instead of %3; the built-in names are used.</source>
        <translation>La lista de estados «%1» tiene %2 nombres en lugar de %3; se usan los nombres incorporados.</translation>
    </message>
    <message>
        <source>The state list &quot;%1&quot; cannot be read; the built-in names are used.</source>
        <translation>No se puede leer la lista de estados «%1»; se usan los nombres incorporados.</translation>
    </message>
    <message>
        <source>%1, missed</source>
        <translation>%1, fallado</translation>
    </message>
</context>
<context>
    <name>TStateWords</name>
    <message>
        <source>north-west</source>
        <translation>noroeste</translation>
    </message>
    <message>
        <source>north</source>
        <translation>norte</translation>
    </message>
    <message>
        <source>north-east</source>
        <translation>noreste</translation>
    </message>
    <message>
        <source>west</source>
        <translation>oeste</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>centro</translation>
    </message>
    <message>
        <source>east</source>
        <translation>este</translation>
    </message>
    <message>
        <source>south-west</source>
        <translation>suroeste</translation>
    </message>
    <message>
        <source>south</source>
        <translation>sur</translation>
    </message>
    <message>
        <source>south-east</source>
        <translation>sureste</translation>
    </message>
    <message>
        <source>large</source>
        <translation>grande</translation>
    </message>
    <message>
        <source>middle-sized</source>
        <translation>mediano</translation>
    </message>
    <message>
        <source>small</source>
        <translation>pequeño</translation>
    </message>
    <message>
        <source>north of</source>
        <comment>way</comment>
        <extracomment>Which way one state lies from another: &quot;Louisiana is south of Arkansas&quot;.</extracomment>
        <translation>al norte de</translation>
    </message>
    <message>
        <source>north-east of</source>
        <comment>way</comment>
        <translation>al noreste de</translation>
    </message>
    <message>
        <source>east of</source>
        <comment>way</comment>
        <translation>al este de</translation>
    </message>
    <message>
        <source>south-east of</source>
        <comment>way</comment>
        <translation>al sureste de</translation>
    </message>
    <message>
        <source>south of</source>
        <comment>way</comment>
        <translation>al sur de</translation>
    </message>
    <message>
        <source>south-west of</source>
        <comment>way</comment>
        <translation>al suroeste de</translation>
    </message>
    <message>
        <source>west of</source>
        <comment>way</comment>
        <translation>al oeste de</translation>
    </message>
    <message>
        <source>north-west of</source>
        <comment>way</comment>
        <translation>al noroeste de</translation>
    </message>
    <message>
        <source>Pacific coast</source>
        <translation>costa del Pacífico</translation>
    </message>
    <message>
        <source>Atlantic coast</source>
        <translation>costa del Atlántico</translation>
    </message>
    <message>
        <source>Gulf coast</source>
        <translation>costa del Golfo</translation>
    </message>
    <message>
        <source>Great Lakes</source>
        <translation>Grandes Lagos</translation>
    </message>
    <message>
        <source>border with Canada</source>
        <translation>frontera con Canadá</translation>
    </message>
    <message>
        <source>border with Mexico</source>
        <translation>frontera con México</translation>
    </message>
    <message>
        <source>No state that way</source>
        <translation>Ningún estado por ahí</translation>
    </message>
    <message>
        <source>Beyond: %1</source>
        <extracomment>An arrow that cannot move: what lies that way, e.g. &quot;Beyond: Pacific coast&quot;.</extracomment>
        <translation>Más allá: %1</translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>no coast</source>
        <translation>sin costa</translation>
    </message>
    <message>
        <source>one neighbour</source>
        <translation>un vecino</translation>
    </message>
    <message>
        <source>%1 neighbours</source>
        <translation>%1 vecinos</translation>
    </message>
    <message>
        <source>: %1</source>
        <extracomment>The neighbours of a state by name, after its description.</extracomment>
        <translation>: %1</translation>
    </message>
    <message>
        <source>one state away</source>
        <translation>a un estado</translation>
    </message>
    <message>
        <source>%1 states away</source>
        <translation>a %1 estados</translation>
    </message>
    <message>
        <source>%1 is %2 %3, %4.</source>
        <extracomment>%1 the asked state, %2 which way (&quot;south of&quot;), %3 the state picked, %4 how far (&quot;one state away&quot;).</extracomment>
        <translation>%1 está %2 %3, %4.</translation>
    </message>
</context>
<context>
    <name>TWorld</name>
    <message>
        <source>Quit game?</source>
        <translation>¿Salir del tutor?</translation>
    </message>
</context>
</TS>
