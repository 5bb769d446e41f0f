<?php

namespace Fixture\CrmBundle\Service;

class Mailer
{
    public function send($to, $text)
    {
        return mail($to, 'CRM', $text);
    }
}
