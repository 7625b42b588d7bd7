# Writes the build, test, package and workflow presets of CMakePresets.json
# from its configure presets, so that each build is described once:
#
#   cmake -P cmake/presets.cmake            rewrites CMakePresets.json
#   cmake -DVERIFICA=ON -P cmake/presets.cmake
#                                           fails if that would change it
#
# A visible configure preset takes part through its vendor field:
#
#   "vendor": {"bolha": {
#     "fluxo": "...",      its workflow, of the same name: configure, build,
#                          and the steps below; the text is the workflow's
#     "testes": {...},     a test preset, with these fields added to the
#                          shared ones (an environment, say); a test step
#     "pacote": "ZIP",     a package preset of the same name with this
#                          CPack generator; a package step
#     "outro_pacote": {"nome": "deb", "gerador": "DEB", "fluxo": "..."}
#                          a package preset with another name, in a
#                          workflow of that name of its own
#     "alvos": ["dist"]    the targets its build preset builds, rather
#                          than all
#   }}
#
# Everything before "buildPresets" is kept as it is written.
cmake_minimum_required(VERSION 3.25)

get_filename_component(raiz ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(arquivo ${raiz}/CMakePresets.json)
file(READ ${arquivo} texto)

string(FIND "${texto}" "\n  \"buildPresets\"" fim)
if(fim EQUAL -1)
  message(FATAL_ERROR "${arquivo}: no \"buildPresets\" at the top level")
endif()
string(SUBSTRING "${texto}" 0 ${fim} cabeca)

# The shared settings every build and test preset inherits.
set(builds "    {\"name\": \"base\", \"hidden\": true, \"jobs\": 2}")
set(testes
    "    {\n      \"name\": \"base\",\n      \"hidden\": true,\n      \"output\": {\"outputOnFailure\": true},\n      \"execution\": {\"jobs\": 2, \"noTestsAction\": \"error\", \"timeout\": 600}\n    }"
)
set(pacotes)
set(fluxos)

# A workflow: NAME, its text, then the steps as TYPE=PRESET.
function(fluxo nome descricao)
  set(passos)
  foreach(passo IN LISTS ARGN)
    string(REPLACE "=" ";" passo "${passo}")
    list(GET passo 0 tipo)
    list(GET passo 1 preset)
    list(APPEND passos
         "        {\"type\": \"${tipo}\", \"name\": \"${preset}\"}")
  endforeach()
  list(JOIN passos ",\n" passos)
  set(f "    {\n      \"name\": \"${nome}\",\n      \"displayName\": \"${descricao}\",\n      \"steps\": [\n${passos}\n      ]\n    }")
  set(fluxos ${fluxos} "${f}" PARENT_SCOPE)
endfunction()

# One line per member of a JSON object, for the test presets' extra fields.
function(membros json resultado)
  string(JSON n LENGTH "${json}")
  set(linhas)
  if(n GREATER 0)
    math(EXPR ultimo "${n} - 1")
    foreach(i RANGE ${ultimo})
      string(JSON chave MEMBER "${json}" ${i})
      string(JSON valor GET "${json}" "${chave}")
      string(JSON tipo TYPE "${json}" "${chave}")
      if(tipo STREQUAL "OBJECT")
        # Flat objects only (an environment): one member a line.
        string(JSON m LENGTH "${valor}")
        math(EXPR u "${m} - 1")
        set(dentro)
        foreach(j RANGE ${u})
          string(JSON k MEMBER "${valor}" ${j})
          string(JSON v GET "${valor}" "${k}")
          list(APPEND dentro "        \"${k}\": \"${v}\"")
        endforeach()
        list(JOIN dentro ",\n" dentro)
        list(APPEND linhas "      \"${chave}\": {\n${dentro}\n      }")
      else()
        list(APPEND linhas "      \"${chave}\": \"${valor}\"")
      endif()
    endforeach()
  endif()
  set(${resultado} "${linhas}" PARENT_SCOPE)
endfunction()

string(JSON quantos LENGTH "${texto}" configurePresets)
math(EXPR ultimo "${quantos} - 1")
foreach(i RANGE ${ultimo})
  string(JSON nome GET "${texto}" configurePresets ${i} name)
  string(JSON bolha ERROR_VARIABLE sem GET "${texto}" configurePresets ${i}
         vendor bolha)
  if(sem)
    continue()
  endif()
  string(JSON descricao GET "${bolha}" fluxo)
  set(algum TRUE)
  set(alvos)
  string(JSON lista ERROR_VARIABLE sem GET "${bolha}" alvos)
  if(NOT sem)
    string(JSON n LENGTH "${lista}")
    math(EXPR u "${n} - 1")
    foreach(j RANGE ${u})
      string(JSON alvo GET "${lista}" ${j})
      list(APPEND alvos "\"${alvo}\"")
    endforeach()
    list(JOIN alvos ", " alvos)
    set(alvos ", \"targets\": [${alvos}]")
  endif()
  list(APPEND builds "    {\"name\": \"${nome}\", \"inherits\": \"base\", \"configurePreset\": \"${nome}\"${alvos}}")
  set(passos configure=${nome} build=${nome})

  string(JSON extra ERROR_VARIABLE sem GET "${bolha}" testes)
  if(NOT sem)
    membros("${extra}" linhas)
    set(t "      \"name\": \"${nome}\""
          "      \"inherits\": \"base\""
          "      \"configurePreset\": \"${nome}\"" ${linhas})
    list(JOIN t ",\n" t)
    list(APPEND testes "    {\n${t}\n    }")
    list(APPEND passos test=${nome})
  endif()

  string(JSON gerador ERROR_VARIABLE sem GET "${bolha}" pacote)
  if(NOT sem)
    list(APPEND pacotes "    {\"name\": \"${nome}\", \"configurePreset\": \"${nome}\", \"generators\": [\"${gerador}\"]}")
    list(APPEND passos package=${nome})
  endif()
  fluxo(${nome} "${descricao}" ${passos})

  string(JSON outro ERROR_VARIABLE sem GET "${bolha}" outro_pacote)
  if(NOT sem)
    string(JSON nome_do_pacote GET "${outro}" nome)
    string(JSON gerador GET "${outro}" gerador)
    string(JSON descricao GET "${outro}" fluxo)
    list(APPEND pacotes "    {\"name\": \"${nome_do_pacote}\", \"configurePreset\": \"${nome}\", \"generators\": [\"${gerador}\"]}")
    fluxo(${nome_do_pacote} "${descricao}" configure=${nome} build=${nome}
          package=${nome_do_pacote})
  endif()
endforeach()

if(NOT algum)
  message(FATAL_ERROR "${arquivo}: no configure preset has a workflow")
endif()

foreach(lista builds testes pacotes fluxos)
  list(JOIN ${lista} ",\n" ${lista})
endforeach()
set(novo "${cabeca}
  \"buildPresets\": [
${builds}
  ],
  \"testPresets\": [
${testes}
  ],
  \"packagePresets\": [
${pacotes}
  ],
  \"workflowPresets\": [
${fluxos}
  ]
}
")

if(VERIFICA)
  if(NOT novo STREQUAL texto)
    message(FATAL_ERROR "CMakePresets.json is not what cmake/presets.cmake "
                        "makes of its configure presets: run "
                        "cmake -P cmake/presets.cmake")
  endif()
elseif(NOT novo STREQUAL texto)
  file(WRITE ${arquivo} "${novo}")
  message(STATUS "Rewrote ${arquivo}")
endif()
